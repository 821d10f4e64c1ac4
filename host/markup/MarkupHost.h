#pragma once
// What the print-markup interpreter and its commands use of the program:
// the print job (its control, its page count and first line number), the
// hub's shared print state, the settings store, message boxes and the forms
// named in markup commands. The hub implements it over FormSubs and the
// print object (host/print/HubMarkupHost.h); tests, the fuzzer and the
// benchmark use SimpleMarkupHost.
#include "host/markup/RunState.h"
#include "platform/core/Collection.h"

#include <QString>

class QObject;

namespace brindle::markup {

class MarkupHost {
public:
    virtual ~MarkupHost();

    // ---- The print job (clsPrint) ----
    // The print-and-preview control the job draws on (clsPrint.vsP).
    virtual QObject* printControl() = 0;
    // Pages handed to the interpreter in the current pass, and the sheets
    // started on purpose.
    virtual int numberOfPages() const = 0;
    virtual void setNumberOfPages(int value) = 0;
    virtual int startingLineNo() const = 0;
    virtual void setStartingLineNo(int value) = 0;

    // ---- Shared print state of the hub ----
    // False in developer mode.
    virtual bool isExe() const = 0;
    // The FAR/BAR package is in force.
    virtual bool farBarFar() const = 0;
    // "front", "back" or "".
    virtual QString loadedPage() const = 0;
    virtual void setLoadedPage(const QString& value) = 0;
    // The user's "Number Lines" choice (FormSubs.LineNumbering).
    virtual bool lineNumbering() const = 0;
    virtual bool lineNumberingOn() const = 0;
    virtual void setLineNumberingOn(bool value) = 0;
    // Numbers are being drawn: line recording pauses.
    virtual bool startNum() const = 0;
    virtual void setStartNum(bool value) = 0;
    // FormSubs.NewLines and FormSubs.XOLines (never null).
    virtual CollectionPtr newLines() const = 0;
    virtual void setNewLines(CollectionPtr lines) = 0;
    virtual CollectionPtr xoLines() const = 0;
    virtual void setXOLines(CollectionPtr lines) = 0;
    virtual RunState& runState() = 0;
    // Values are printed in bold (FormSubs.BoldIt).
    virtual bool boldIt() const = 0;
    // The FAR package's wording is in force (FormSubs.ShowFar).
    virtual bool showFar() const = 0;
    // The user's "Print Titles in Reverse" choice (FormSubs.ReverseTitle).
    virtual bool reverseTitle() const = 0;
    // The printer's fixed-pitch font (FormSubs.MyCourier).
    virtual QString myCourier() const = 0;
    // The name of the active data-entry form; empty when there is none.
    virtual QString activeFormName() const = 0;
    // The installation is the Marbury customer edition (its escrow
    // signature block prints).
    virtual bool marburyEdition() const = 0;

    // ---- Field values ----
    // The value of a field of a data-entry form for printing
    // (FormSubs.MyValue): the forms concerned are stored first; a value not
    // found is empty after the lookup's own message.
    virtual QString myValue(const QString& field, const QString& form, QObject* printWindow) = 0;
    // A text field's value as it prints (FormSubs.TextFieldPrintValue).
    virtual QString textFieldPrintValue(const QString& field, const QString& value) = 0;

    // ---- Services ----
    // The program data folder (page files, included texts, logos), without
    // a trailing "/".
    virtual QString progDir() const = 0;
    // The program version as its major, minor and revision numbers written
    // one after another ("29011" for 2.90.11).
    virtual QString versionDigits() const = 0;
    // The per-user settings of the program's application title.
    virtual QString getSetting(const QString& section, const QString& key, const QString& defaultValue) = 0;
    virtual void saveSetting(const QString& section, const QString& key, const QString& value) = 0;
    // Deletes a whole section; throws VbError when there is none.
    virtual void deleteSection(const QString& section) = 0;
    // A message box (style as MsgStyle); an empty title is the program's.
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // The data-entry form of that name, or nullptr after the form registry's
    // own message.
    virtual QObject* formFromString(const QString& name) = 0;
    // The whole text of a file (FormSubs.FileToString): "" after the
    // program's warning when it is missing or cannot be read.
    virtual QString fileToString(const QString& path) = 0;
    // The page picture of that base name in the program folder, any
    // extension, any letter case (an SVG first); "" when there is none.
    virtual QString pagePicture(const QString& baseName) = 0;
    // The user's logo (FormSubs.UserLogo) and a print window's title block
    // (FormSubs.PrintFormTitleBlock) on the control; both report their own
    // failures.
    virtual void userLogo(QObject* control, QObject* window) = 0;
    virtual void printFormTitleBlock(QObject* control, QObject* window) = 0;
    // The last-modified date and time of the page file of the program
    // folder, or "" after a warning when there is none.
    virtual QString pageFileDate(const QString& pageName) = 0;
};

}  // namespace brindle::markup
