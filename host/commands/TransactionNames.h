#pragma once
// Names and folders derived from the open transaction's file name: its
// folder, its name without extension, and the names of the PDF files
// written beside it. Plain text rules with "/" as the folder separator; the
// hub's members of the same names apply them to FormSubs.OpenFile.
#include <QString>
#include <functional>

namespace brindle::txnames {

// The user files folder of this run, as the program's start decided it
// (FormSubs.FilesDirFunction answers it). Installed by the program's shell;
// without it the default user files folder beside the program is given.
void setFilesDirSource(std::function<QString()> source);

// The folder of the file: the text before its last "/", without it; the
// whole name when it has no "/" (the untitled transaction's bare name).
QString openFilePath(const QString& openFile);

// The file without its extension: the text from the last "." of the file
// name on is removed. A "." in a folder name is not an extension, so
// "/my.deals/Smith" stays as it is.
QString withoutExtension(const QString& file);

// The file name without folder and extension ("Smith" for /deals/Smith.hud).
QString fileNameWithoutExtension(const QString& openFile);

// True when the file has no name of its own before its extension: a bare
// extension such as /deals/.hud (a hidden file no one would find again, the
// name a save dialog gives when Return comes with its name box empty), or a
// name cut at a folder (/deals/).
bool hasNoBaseName(const QString& file);

// The PDF of a contract print screen: the file without extension, "«",
// the print window's description, "»", ".pdf".
QString formPdfName(const QString& openFile, const QString& formDescription);

// The PDF of a picture-fill print window: the file without extension, ".pdf".
QString picFillPdfName(const QString& openFile);

// The statement's PDF name: the open file with every "." + the transaction
// extension removed (letter case ignored), then the part after the last
// "/", then ".pdf". Only the transaction extension goes: Smith.dat in the
// contracts edition (extension "qntr") gives "Smith.dat.pdf".
QString statementPdfName(const QString& openFile, const QString& transactionExtension);

// True for a name ending in ".pdf" in any letter case.
bool isPdfName(const QString& name);

}  // namespace brindle::txnames
