// A Browser double for tests: records the addresses and answers a settable result.
#pragma once

#include "platform/Browser.h"

#include <QList>

namespace zolix::test {

class RecordingBrowser : public platform::Browser
{
public:
    const QList<QUrl> &urls() const { return m_urls; }
    void setResult(bool result) { m_result = result; }

    bool open(const QUrl &url) override
    {
        m_urls.append(url);
        return m_result;
    }

private:
    QList<QUrl> m_urls;
    bool m_result = true;
};

} // namespace zolix::test
