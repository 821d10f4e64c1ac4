#pragma once
// The developer's strike-out line reader: turns a text listing of a page
// picture's metafile records ("wmflines.txt" in the settings folder) into
// printed-line positions and appends them, top of the page first, to the
// hub's strike-out lines (FormSubs.XOLines).
#include "host/markup/NewLine.h"
#include "platform/core/Collection.h"

#include <QString>
#include <QtGlobal>

namespace brindle {

namespace QuillonMod {

// Which conversion from listing units to twips the active form asks for.
enum class WmfScale {
    Standard,   // Y x 15360 / 27938 - size x 20 x 0.85
    DevPrint,   // Y x 15360 / 27093 - size x 20 x 0.85  (form property DevPrint)
    ListView,   // Y x 15360 / 27938 - size x 20 x 0.8   (form property ListViewWMF)
};

// Reads the listing at `listingPath` and appends this page's lines to
// `XOLines`, sorted ascending by position, duplicates dropped. On any
// failure the user is told ("ERROR GLFW" for a value line without a blank,
// "error GFLW ..." otherwise) and nothing of this call is appended.
void ReadWmfLinesFrom(const QString& listingPath, WmfScale scale, qint16 PageNumber, Collection& XOLines);

// The scale the form asks for through its Boolean properties "DevPrint"
// and "ListViewWMF" (read by name; a form without them gets Standard).
WmfScale WmfScaleOfForm(QObject* form);

// The program's entry: the settings folder's "wmflines.txt", the active
// form's scale and the hub's XOLines.
void ReadWmfLines(qint16& PageNumber);

}  // namespace QuillonMod
}  // namespace brindle
