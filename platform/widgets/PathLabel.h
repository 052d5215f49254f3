// A label that shows a path, shortened to its width by replacing middle folders with "...".
#pragma once

#include <QLabel>
#include <functional>

namespace zolix::platform {

// Shortens path until measure(result) <= maxWidth. The first component (a drive such as
// "C:", or the root plus its first folder such as "/home") and the last one (the file or
// folder name) stay; middle folders are replaced from the left by one "..." component:
// /home/a/b/c/d/file -> /home/.../b/c/d/file -> /home/.../c/d/file -> ... -> /home/.../file.
// When even that is too wide, the head goes too (".../file"), then the "..." ("file"), and
// last the name is cut at its end ("fi..."). The separator is '\' when the path holds one,
// else '/'; a trailing separator stays.
QString shortenPath(const QString &path, const std::function<int(const QString &)> &measure, int maxWidth);

class PathLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PathLabel(QWidget *parent = nullptr);

    void setPath(const QString &path);
    QString path() const { return m_path; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateText();

    QString m_path;
};

} // namespace zolix::platform
