/*
 * Retranslates a window once per language switch by comparing the switch count it last acted on
 * with InterfaceLanguage's.
 */
#include "platform/LanguageFollower.h"

#include "platform/InterfaceLanguage.h"

#include <QEvent>

namespace zolix::platform {

// Starting from the current count means switches made before this follower existed are never acted
// on.
LanguageFollower::LanguageFollower(std::function<void()> retranslate)
    : m_retranslate(std::move(retranslate))
    , m_seen(InterfaceLanguage::switches())
{}

void LanguageFollower::changeEvent(const QEvent *event)
{
    if (event->type() != QEvent::LanguageChange || m_seen == InterfaceLanguage::switches())
        return;
    m_seen = InterfaceLanguage::switches();
    m_retranslate();
}

} // namespace zolix::platform
