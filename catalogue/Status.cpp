/*
 * Turns an errno value into a translated sentence for the user: common write failures get fixed
 * wording (a full quota reads as no space), and any other code falls back to the C library's
 * message in the local encoding.
 */
#include "catalogue/Status.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace zolix {

QString systemCause(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QCoreApplication::translate("zolix::Status", "no space left on the disk");
    case EROFS: return QCoreApplication::translate("zolix::Status", "the disk is read-only");
    case EACCES:
    case EPERM: return QCoreApplication::translate("zolix::Status", "permission denied");
    case ENAMETOOLONG: return QCoreApplication::translate("zolix::Status", "the name is longer than this system allows");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace zolix
