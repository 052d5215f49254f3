// The fixed secrets both programs share, built at run time from scrambled or split forms.
#pragma once

#include <QByteArray>
#include <QString>

namespace zolix::secrets {

// Editor side.
QByteArray editorSignature(); // the six signature bytes every catalogue starts with
QByteArray editorPassword();  // the catalogue password, joined from single characters

// Shell side: the same values, kept scrambled in a different way.
QByteArray shellSignatureBytes(); // the expected bytes at offsets 0..3
QByteArray shellMarkers();        // upper-case marker letters of Games, Utilities, Other
QByteArray shellPassword();
QString tempCopyName(); // nine characters, hidden (leading dot)

// Row markers the editor writes, by table.
inline constexpr char EditorMarkers[3] = {'g', 'u', 'o'};

} // namespace zolix::secrets
