// zolix::editor::TForm3, the editor's About box with its scrolling banner.
#pragma once

#include "platform/LanguageFollower.h"

#include <QDialog>
#include <memory>

namespace zolix::editor {

namespace Ui {
class TForm3;
}
class Banner;

class TForm3 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    Banner *banner() const;
    // The banner's lines: product, version, release date, then the maker's addresses in
    // English and in Italian (both languages at once, whatever the interface language).
    static QStringList bannerLines();

public slots:
    // Starts the banner again from its beginning (About1Click, before each showing).
    void restartBanner();
    void retranslateUi();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::unique_ptr<Ui::TForm3> m_ui;
    platform::LanguageFollower m_language{[this] { retranslateUi(); }};
};

} // namespace zolix::editor
