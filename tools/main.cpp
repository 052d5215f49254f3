// zolcat: command-line front to the catalogue core and the extractor.
#include "Commands.h"

#include <QCoreApplication>
#include <map>

namespace zolix::zolcat {

namespace {
struct Command {
    const char *usage;
    CommandFn fn;
};
std::map<QString, Command> &registry()
{
    static std::map<QString, Command> r;
    return r;
}
} // namespace

bool registerCommand(const char *name, const char *usage, CommandFn fn)
{
    registry()[QString::fromLatin1(name)] = Command{usage, fn};
    return true;
}

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

int fail(const QString &message)
{
    err() << "zolcat: " << message << Qt::endl;
    return BadInput;
}

} // namespace zolix::zolcat

static int usage()
{
    zolix::zolcat::err() << "usage:" << Qt::endl;
    for (const auto &[name, cmd] : zolix::zolcat::registry())
        zolix::zolcat::err() << "  zolcat " << QString::fromLatin1(cmd.usage) << Qt::endl;
    return zolix::zolcat::Usage;
}

int main(int argc, char **argv)
{
    // QImage works without a display: a core application is enough, even for the image plugins.
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString name = args.takeFirst();
    const auto it = zolix::zolcat::registry().find(name);
    if (it == zolix::zolcat::registry().end())
        return usage();
    const int rc = it->second.fn(args);
    if (rc == zolix::zolcat::Usage)
        zolix::zolcat::err() << "usage: zolcat " << QString::fromLatin1(it->second.usage) << Qt::endl;
    zolix::zolcat::out().flush();
    zolix::zolcat::err().flush();
    return rc;
}
