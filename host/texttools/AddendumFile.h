#pragma once
// The word-processor addendum document: the shipped template "addend.rtf"
// filled in with the transaction's parties and legal description, written
// beside the transaction file (or where the user chooses) and remembered in
// the transaction as MyAddendumFile / MyAddendumOleSaved.
#include <QString>

#include <optional>

class QWidget;

namespace brindle {
class FormSubs;

namespace addendumfile {

// The values put into the template, as the dialog's hidden common fields
// hold them.
struct Values {
    QString buyerName;    // txtCOMBuyerName
    QString sellerName;   // txtCOMSellerName
    QString legal;        // txtCOMLegal
    QString buyer1;       // txtCOMBuyer1
    QString buyer2;       // txtCOMBuyer2
    QString seller1;      // txtCOMSeller1
    QString seller2;      // txtCOMSeller2
};

// The template with each marked block (start marker through end marker,
// wording between them included) replaced by its value as RTF text. Every
// marker is looked up once, in the unchanged template (exact case, first
// occurrence), so a value that holds a marker stays text. An empty
// buyers', sellers' name or legal description becomes 41 blanks; an empty
// single name removes its block. Nothing when a marker is missing, an end
// marker stands before its start, the first three blocks are out of order
// or two blocks overlap; `missing` then names the marker at fault.
std::optional<QString> fill(const QString& templateText, const Values& values, QString* missing = nullptr);

// The template's file in the program folder.
QString templatePath(const QString& progDir);

// The addendum document of a transaction: `recorded` when a file is there,
// else the file of that name (after its last "/" or "\": files made on
// Windows hold Windows paths) in the folder of `transaction`, so a
// transaction moved together with its addendum still finds it.
QString locate(const QString& recorded, const QString& transaction);

// Records `path` as the transaction's addendum (MyAddendumFile, with
// MyAddendumOleSaved "False") and saves the transaction with `form`. When
// the save fails (it says why itself) both values are put back, so the hub
// matches the file on disk.
bool recordLink(FormSubs& hub, QWidget* form, const QString& path);

}  // namespace addendumfile

// Generates the addendum document for the open transaction at base +
// extension, or, when a file is there already, after the "ALREADY EXISTS!"
// question at the name the user picks in the Save As dialog. On success the
// hub's MyAddendumFile holds the path, MyAddendumOleSaved "False", and the
// transaction is saved with `form`. A cancel ends it silently; a failure
// (a template without its markers, a file that cannot be written, an
// extension holding a folder separator) shows its message; both leave the
// hub's values and any existing document as they were.
bool GenerateAddendumFile(FormSubs& hub, QWidget* form, const QString& base, const QString& extension,
                          const addendumfile::Values& values);

}  // namespace brindle
