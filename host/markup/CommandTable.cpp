/*
 * Maps markup command names to pluggable handlers. One table, built on first use, holds the names,
 * a hash from name to position and the handler slots. The interpreter looks a name up with
 * commandIndex and runs what commandHandler returns, while the slots are filled through
 * plugCommand or, for a limited time, through a ScopedCommand.
 */
#include "host/markup/CommandTable.h"

#include "platform/core/VbError.h"

#include <QHash>
#include <vector>

namespace brindle::markup {
namespace {

struct Table {
    QStringList names;
    QHash<QString, int> index;
    std::vector<CommandHandler> handlers;

    Table() {
        names = QStringList{
            "n", "StartPrintingY", "UsrbLogo", "SetCurrentY", "GetCurrentY", "NormalTextStartY",
            "PrintFormTitleBlock", "IndentRightWrapForNewLogo", "kb", "ke", "wi", "u", "BaseFontReturn", "ds", "dt",
            "np", "tf", "un", "uo", "b", "mt", "mb", "pr", "nr", "i", "li", "l", "a", "ai", "DrawPictureWidth",
            "DrawPictureTop", "DrawPicture", "LineSpacingReduction", "ls", "pp", "tl", "cd", "cr", "f", "sf", "rf",
            "t", "ag", "hg", "lg", "bk", "bk2", "ck", "dl", "GoToY", "GoToX", "de", "rv", "v", "ui", "yp", "y2",
            "PushDown", "PushUp", "BaseFont", "TimesNewRoman", "tb", "AddlTermsText", "tnrU", "tnr", "FontName", "p",
            "Justify", "c", "h", "xo", "ul", "FixedTextBaseFontReturn", "cn", "cs", "so", "StorePos", "RestorePos",
            "gb", "ue", "DoubleUe", "mr", "ml", "r", "x", "x2", "xold", "fc", "bf", "bx", "ConditionalPage",
            "UserLineSpacing", "FooterManual", "Footer", "fi", "co", "PageHeight", "laskdf", "RTFfile",
            "LineNumberMargin", "EndNumPos", "SetLineNumber", "StartLineNumbering", "EndLineNumbering", "StartNum",
            "MsgBoxCurY", "Columns", "IndentFirst", "SpaceAfter", "SpaceBefore", "Paragraph", "InitialsCircle",
            "StartOverlay", "EndOverlay", "StartDoc", "LoadDoc", "MoveX", "MoveY", "MarburyEscrowSignature", "undl",
            "GetStartLineNumberPF", "SetStartLineNumberPF", "Tab", "TabSet", "chkVarious", "SADFASDF", "MsgBox"};
        // Position i ties names, index and handlers together. A name listed twice would resolve to
        // its later position, because insert replaces the earlier entry.
        for (int i = 0; i < names.size(); ++i) index.insert(names[i], i);
        handlers.resize(static_cast<std::size_t>(names.size()));
    }
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

const QStringList& commandNames() { return table().names; }

int commandIndex(const QString& name) { return table().index.value(name, -1); }

// Throws std::out_of_range for the -1 of an unknown name, so the index must be tested first, as
// the interpreter's dispatch does.
const CommandHandler& commandHandler(int index) { return table().handlers.at(static_cast<std::size_t>(index)); }

CommandHandler plugCommand(const QString& name, CommandHandler handler) {
    const int i = commandIndex(name);
    if (i < 0) raiseVb(vberr::InvalidProcedureCall, QStringLiteral("No markup command is named \"%1\"").arg(name));
    CommandHandler& slot = table().handlers[static_cast<std::size_t>(i)];
    // Taken out before the slot is overwritten, so that the caller can plug it back later.
    CommandHandler previous = std::move(slot);
    slot = std::move(handler);
    return previous;
}

ScopedCommand::ScopedCommand(const QString& name, CommandHandler handler)
    : m_name(name), m_previous(plugCommand(name, std::move(handler))) {}

// Scopes on one name must end in reverse order: with B plugged over A, ending A first restores the
// original handler, and ending B then puts A's handler back for good.
ScopedCommand::~ScopedCommand() { plugCommand(m_name, std::move(m_previous)); }

}  // namespace brindle::markup
