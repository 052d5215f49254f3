// The small round lamp widget (13x13) with an on colour, an off colour and an on/off state.
#pragma once

#include <QColor>
#include <QWidget>

namespace zolix::platform {

class Led : public QWidget
{
    Q_OBJECT

public:
    explicit Led(QWidget *parent = nullptr);

    QColor onColor() const { return m_onColor; }
    QColor offColor() const { return m_offColor; }
    bool isOn() const { return m_on; }
    // The colour the lamp shows now: the on colour when on, the off colour when off.
    QColor currentColor() const { return m_on ? m_onColor : m_offColor; }

    void setOnColor(const QColor &color);
    void setOffColor(const QColor &color);
    void setOn(bool on);
    void toggle();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_onColor = Qt::black;
    QColor m_offColor = Qt::red;
    bool m_on = false;
};

} // namespace zolix::platform
