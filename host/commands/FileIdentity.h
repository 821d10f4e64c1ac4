#pragma once
// What the program derives from the name of the open transaction file: the
// untitled name and its tests, the accepted extensions, the short file name
// of window titles and the main window's caption. Plain text rules; the
// edition decides the extensions (Publics::EditionExtensions).
#include <QString>

namespace brindle::txfiles {

// "UNTITLED.HUD" in the settlement edition, "UNTITLED.DAT" in the contracts
// edition (whose transaction files are nevertheless ".qntr").
QString UntitledFileUC();

// The open file is the untitled transaction: its name in capitals equals
// UntitledFileUC (the bare name a new transaction carries).
bool UsingUntitledFile(const QString& openFile);

// The path names the untitled file in any folder: its name without the
// folder, in capitals, is UntitledFileUC ("Old-Untitled.hud" is a user
// file), or the shipped template's name. The save leaves the start-form
// record out of such a file, and opening one is not remembered among the
// recent files.
bool NamesUntitledFile(const QString& path);

// The edition's transaction extension in small letters: "hud" or "qntr".
QString DataFileExtension();

// Whether a file dialog accepts the extension (without its dot, any letter
// case). Choices receives the accepted extensions as the messages name
// them: "HUD" in the settlement edition, "QNTR or DAT" in the contracts one.
bool HasProperExtension(const QString& fileExtension, QString& choices);

// The open file's name without its folder ("/" separates folders), for
// window titles: the untitled name as it stands; "" when the name has no
// character before its last "." or its extension is not accepted.
QString OpenFileName(const QString& openFile);

// The main window's caption for a form: its Tag without a final "PF"
// (capitals only; a blank before it stays), " - (", the open file, ")".
QString FormCaption(const QString& formTag, const QString& openFile);

// The untitled transaction file of the settings folder, found without
// regard to letter case ("untitled.hud" when there is none yet). The start's
// first-run copy, New and the save to the untitled file all use this path.
// "" when there is no settings folder.
QString UntitledFilePath();

// The untitled transaction to read for a new one: the settings folder's,
// else (its copy could not be made: a full disk) the template shipped in
// the program data folder.
QString UntitledFileToRead(const QString& progDir);

}  // namespace brindle::txfiles
