// Keeps a window's texts in the interface language: one retranslation for each switch.
#pragma once

#include <QtGlobal>

#include <functional>

class QEvent;

namespace zolix::platform {

// A window holds one and hands it every change event. Qt delivers one language switch to a
// window more than once: a dialog gets it as a window of its own and again from its parent
// window. The follower retranslates on the first delivery of each switch made through
// InterfaceLanguage and lets the copies pass; a window made after a switch is born in the
// language and waits for the next one.
class LanguageFollower
{
public:
    explicit LanguageFollower(std::function<void()> retranslate);

    // Call from the window's changeEvent.
    void changeEvent(const QEvent *event);

private:
    std::function<void()> m_retranslate;
    quint64 m_seen;
};

} // namespace zolix::platform
