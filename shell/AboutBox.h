// TForm2: the shell's About box, with its text scrolling up inside a lowered panel.
#pragma once

#include "platform/LanguageFollower.h"

#include <QDialog>
#include <QTimer>
#include <memory>

class QLabel;

namespace zolix::shell {

namespace Ui {
class TForm2;
}

class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    // Puts the text back at its beginning: the first line at the top of the panel.
    void restartText();
    // How many pixels the text has scrolled up since restartText().
    int scrollOffset() const { return m_offset; }
    QLabel *scrollingText() const { return m_text; }
    QTimer &scrollTimer() { return m_timer; }

    void retranslateUi();

    static QString aboutText();

public slots:
    // Moves the text up by one pixel; once it has left the panel it comes in again from below.
    void scrollStep();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeText();

    std::unique_ptr<Ui::TForm2> m_ui;
    QLabel *m_text = nullptr;
    QTimer m_timer;
    int m_offset = 0;
    platform::LanguageFollower m_language{[this] { retranslateUi(); }};
};

} // namespace zolix::shell
