// A device over bytes whose reads fail from a given offset on, or that ends before its size.
#pragma once

#include <QByteArray>
#include <QIODevice>

namespace zolix::test {

// Error: reads give the bytes before failAt, then fail as a scratched disc or a failing stick
// does. Shrunk: the device still reports its whole size but ends at failAt, as a file cut
// short while it is read.
class FailingDevice : public QIODevice
{
public:
    enum Mode { Error, Shrunk };

    FailingDevice(const QByteArray &bytes, qint64 failAt, Mode mode)
        : m_bytes(bytes)
        , m_failAt(failAt)
        , m_mode(mode)
    {}

    qint64 size() const override { return m_bytes.size(); }
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 at = pos();
        if (at >= m_failAt) {
            if (m_mode == Shrunk)
                return 0;
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 take = qMin(max, m_failAt - at);
        memcpy(data, m_bytes.constData() + at, size_t(take));
        return take;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_failAt;
    Mode m_mode;
};

} // namespace zolix::test
