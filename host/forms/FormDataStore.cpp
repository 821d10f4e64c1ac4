// Loading a form from DataCol and storing it back; the data-field test and
// the transaction's changed flag.
#include "host/data/FormDataNames.h"
#include "host/hub/FormSubs.h"
#include "host/fields/EntryRules.h"
#include "host/fields/FieldAccess.h"
#include "host/fields/QuillonMod.h"
#include "host/forms/PrintOnlyValues.h"
#include "host/data/RecordFile.h"
#include "host/data/RecordKeys.h"
#include "host/data/Records.h"
#include "platform/controls/AcceptedEntry.h"
#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "platform/core/CrLf.h"
#include "platform/core/FileUtil.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringBuilder>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

namespace brindle {

using formdata::commonName;
using formdata::isCommonName;
using formdata::isFormRecordType;
using formdata::plainName;

namespace {

const QString kTryAgain = QStringLiteral(
    " Try again or try a different file. If that does not work then please reinstall this software.");

std::shared_ptr<DataItem> dataItemAt(const Collection& col, const QString& key) {
    const CollItem* stored = col.Find(key);
    return stored ? stored->as<DataItem>() : nullptr;
}

// Steps named in the messages of LoadControlsFromCol.
namespace loadstep {
constexpr int Headers = 1;
constexpr int NoHeaders = 2;
constexpr int OwnRecord = 31;
constexpr int Shared = 32;
constexpr int Defaults = 33;
constexpr int SetValue = 34;
}  // namespace loadstep

void showLoadFailure(const QString& field, const QString& description, int number, int step) {
    const QString where = field.isEmpty() ? QString() : QStringLiteral(" [") % field % QStringLiteral("]");
    MsgBox(QStringLiteral("There was a system error [LCFC] selecting your file.") % where % kTryAgain % kCrLf %
               errorTail(description, number, step),
           vbExclamation, QStringLiteral("Error"));
}

// A form's default values, read when the first field needs them.
class LoadDefaults {
public:
    LoadDefaults(FormSubs& hub, QString formName) : m_hub(hub), m_form(std::move(formName)) {}

    // The default record under the key; nullptr when there is none or the
    // file gave nothing usable (reported once, on the first request).
    std::shared_ptr<DataItem> find(const QString& key) {
        ensureRead();
        return m_usable ? dataItemAt(*m_col, key) : nullptr;
    }
    // False when the file is missing, unreadable or empty: then there are
    // no defaults, and fields without a value are not reported one by one.
    bool usable() const { return m_usable; }

private:
    void ensureRead() {
        if (m_read) return;
        m_read = true;
        bool cancel = false;
        // The reader reports a missing or broken file itself.
        m_hub.OpenToCol(m_hub.DirPath(m_hub.ProgDir()) + m_form + QStringLiteral(".unt"), cancel, m_col);
        if (cancel) return;
        const std::shared_ptr<DataItem> first = m_col->IsEmpty() ? nullptr : m_col->begin()->item.as<DataItem>();
        if (!first) {
            showLoadFailure(QString(), vbErrorText(vberr::SubscriptOutOfRange), vberr::SubscriptOutOfRange,
                            loadstep::Defaults);
            return;
        }
        m_usable = true;
        if (first->DataIndex != VersionLiteral()) {
            // An old file still gives its values.
            MsgBox(QStringLiteral("There was a system error [Version LCFC] opening your file. ") % m_form %
                       QStringLiteral(" File was not version 2.01.") % kTryAgain % kCrLf % errorTailNoLine(QString(), 0),
                   vbExclamation, QStringLiteral("Error"));
        }
    }

    FormSubs& m_hub;
    QString m_form;
    std::shared_ptr<Collection> m_col = std::make_shared<Collection>();
    bool m_read = false;
    bool m_usable = false;
};

// The boxes a load filled with a value read from the file that their kind
// would not take typed (a file edited by hand: letters in an amount, a
// figure past what an amount holds). The values stay as stored; the user
// is told once per transaction which boxes hold them, by the captions the
// user sees, in one box for the form, and not again when the form is
// loaded anew with the same values.
class StoredValuesNotTaken {
public:
    explicit StoredValuesNotTaken(const Collection& col) {
        // A transaction read anew is a new first record (the version): what
        // was told of another transaction is forgotten.
        const std::shared_ptr<DataItem> first = col.IsEmpty() ? nullptr : col.At(1).as<DataItem>();
        if (toldOf().lock() != first) {
            told().clear();
            toldOf() = first;
        }
    }
    void check(QWidget* control, const QString& form, const QString& name, const QString& index,
               const QString& value) {
        const std::optional<vbctl::DeclaredKind> kind = vbctl::declaredBoxKind(control);
        // A masked date box stores its digits ("03122026") and shows them
        // in its mask, as typing them would.
        const auto* masked = qobject_cast<const MaskEdBox*>(control);
        const QString shown = masked && !masked->Text().isEmpty() ? masked->displayText() : value;
        if (!kind || entry::boxTakes(*kind, shown)) return;
        const QString key = Collection::foldKey(form % QChar(0x1F) % name % QChar(0x1F) % index) % QChar(0x1F) % value;
        if (told().contains(key)) return;
        told().insert(key);
        m_captions << QStringLiteral("\"") % entry::fieldCaption(control, name, index) % QStringLiteral("\"");
    }
    // Says it once `form` is on screen, so the boxes it names are behind
    // it: a form is loaded before it is shown, and while a file is opened
    // the window it replaces is already gone.
    void tellWhenShown(QWidget* form) const {
        if (m_captions.isEmpty()) return;
        if (!form || form->isVisible()) {
            tell();
            return;
        }
        form->installEventFilter(new ShownThen(form, [told = *this] { told.tell(); }));
    }

private:
    // Runs `then` once, from the event loop, after its form was first shown.
    class ShownThen : public QObject {
    public:
        ShownThen(QObject* form, std::function<void()> then) : QObject(form), m_then(std::move(then)) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show && watched == parent()) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, this, [this] {
                    const std::function<void()> then = std::move(m_then);
                    deleteLater();
                    then();
                });
            }
            return false;
        }

    private:
        std::function<void()> m_then;
    };

    void tell() const {
        const QString which =
            m_captions.size() == 1
                ? QString(QStringLiteral("The box ") % m_captions.front() %
                          QStringLiteral(" holds a value read from the file that it would not take if it were typed."))
                : QString(QStringLiteral("These boxes hold values read from the file that they would not take if "
                                         "they were typed: ") %
                          m_captions.join(QStringLiteral(", ")) % QLatin1Char('.'));
        MsgBox(which % QStringLiteral(" The file may have been changed outside this program. What the file holds is "
                                      "shown and kept as it is: check it, and type the value again."),
               vbExclamation, QStringLiteral("Values Not Taken"));
    }

    static QSet<QString>& told() {
        static QSet<QString> keys;
        return keys;
    }
    static std::weak_ptr<DataItem>& toldOf() {
        static std::weak_ptr<DataItem> first;
        return first;
    }
    QStringList m_captions;
};

// Adds a name once, comparing without regard to case.
void addOnce(QStringList& list, QSet<QString>& folded, const QString& name) {
    const QString f = Collection::foldKey(name);
    if (folded.contains(f)) return;
    folded.insert(f);
    list.append(name);
}

// The first record found under G + candidate + I, G over the forms in order.
std::shared_ptr<DataItem> findShared(const Collection& col, const QStringList& forms, const QString& self,
                                     const QStringList& candidates, const QString& index) {
    for (const QString& g : forms) {
        if (g == self) continue;
        for (const QString& name : candidates) {
            if (auto d = dataItemAt(col, g % name % index)) return d;
        }
    }
    return nullptr;
}

// The fields shared by the forms of a transaction, by their plain names: a
// field is shared when some form keeps it as a common field. The forms of
// the inventory declare theirs in their default files, so that a form the
// transaction has not used yet still tells which of the other forms' plain
// fields hold the one value the forms share (the buyer's name of a contract
// and of a picture-fill form, when a note keeps it as a common field).
class SharedFields {
public:
    SharedFields(FormSubs& hub, const Collection& col) : m_names(inventoryNames(hub)) {
        for (const Collection::Entry& e : col) {
            const DataItem* d = e.item.peek<DataItem>();
            if (d && isFormRecordType(d->DataType) && isCommonName(d->DataName)) m_names.insert(plainName(d->DataName));
        }
    }
    // The field (under either name) holds a value the forms share.
    bool contains(const QString& name) const {
        return m_names.contains(isCommonName(name) ? plainName(name) : name);
    }

private:
    // Read again when the inventory or the program folder changes.
    static QSet<QString> inventoryNames(FormSubs& hub) {
        struct Read {
            const void* forms = nullptr;
            int count = -1;
            QString folder;
            QDateTime stamp;
            QSet<QString> names;
        };
        static Read last;
        const std::shared_ptr<Collection>& forms = hub.AllForms();
        const QString folder = hub.ProgDir();
        const QDateTime stamp = QFileInfo(folder).lastModified();
        if (last.forms == forms.get() && last.count == forms->Count() && last.folder == folder && last.stamp == stamp)
            return last.names;
        QSet<QString> names;
        SimpleRecordReadContext quiet;
        for (const Collection::Entry& e : *forms) {
            const FormData* form = e.item.peek<FormData>();
            if (!form || form->Name.isEmpty()) continue;
            QByteArray bytes;
            try {
                bytes = files::readAll(files::resolveCaseInsensitive(hub.DirPath(folder) + form->Name +
                                                                     QStringLiteral(".unt")));
            } catch (const VbError&) {
                continue;   // a form without defaults declares nothing
            }
            Collection defaults;
            ParseRecords(bytes, defaults, {true, false, false}, quiet);
            for (const Collection::Entry& d : defaults) {
                const DataItem* item = d.item.peek<DataItem>();
                if (item && isFormRecordType(item->DataType) && isCommonName(item->DataName))
                    names.insert(plainName(item->DataName));
            }
        }
        last = {forms.get(), forms->Count(), folder, stamp, names};
        return names;
    }

    QSet<QString> m_names;
};

// The strike-out marks of a picture-fill form go into its hidden txtXOs box,
// so that they are stored like any field. Forms without them are skipped.
void copyStrikeOutMarks(QWidget* form) {
    try {
        QObject* xos = objectOf(getRequired(form, u"XOs"));
        if (!xos) return;
        const QString marks = callRequired(xos, u"XMLfromCollection").toString();
        vbctl::setText(vbctl::findControl(form, QStringLiteral("txtXOs")), marks);
    } catch (...) {
        // A form without strike-out marks has nothing to copy.
    }
}

}  // namespace

// ---- Data fields -----------------------------------------------------------

bool FormSubs::SaveType(QObject* MyControl) {
    try {
        if (!MyControl) return false;
        const QString type = vbctl::controlTypeName(MyControl);
        static const QSet<QString> kDataTypes = {
            QStringLiteral("TextBox"),  QStringLiteral("ztText"),       QStringLiteral("ztTextRight"),
            QStringLiteral("CheckBox"), QStringLiteral("ztCheckBox"),   QStringLiteral("OptionButton"),
            QStringLiteral("MaskEdBox")};
        if (kDataTypes.contains(type)) return true;
        if (type != QLatin1String("ComboBox")) return false;
        // Combo boxes hold data only on statement forms and on picture-fill
        // forms, where both names end in "PF".
        const QWidget* form = vbctl::controlForm(MyControl);
        if (!form) return false;
        const QString f = form->objectName();
        return (f.endsWith(QLatin1String("PF")) && MyControl->objectName().endsWith(QLatin1String("PF"))) ||
               f.contains(QLatin1String("frmHud"));
    } catch (...) {
        return false;
    }
}

bool FormSubs::ztControlType(QObject* MyControl) {
    try {
        const QString type = vbctl::controlTypeName(MyControl);
        return type == QLatin1String("ztText") || type == QLatin1String("ztTextRight");
    } catch (...) {
        return false;
    }
}

QString FormSubs::IndexNo(QObject* MyControl) {
    try {
        if (!MyControl) raiseVb(vberr::ObjectRequired);
        return vbctl::indexText(MyControl);
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("System Error [INDEXNO]") + vb::Str(e.number()), vbOKOnly);
        return {};
    }
}

// ---- Forms in the transaction ------------------------------------------------

bool FormSubs::FormInDataCol(const QString& MyFormName) {
    try {
        const Collection& col = *DataCol();
        auto isHeaderOf = [&](const DataItem& d) { return d.DataType == HeaderRecordType && d.DataValue == MyFormName; };
        // Most headers stand under their usual key; the scan finds the others.
        if (auto d = dataItemAt(col, EntryKey(HeaderRecordType, QString(), brindle::VersionLiteral(), MyFormName)))
            if (isHeaderOf(*d)) return true;
        for (const Collection::Entry& e : col) {
            const auto d = e.item.as<DataItem>();
            if (d && isHeaderOf(*d)) return true;
        }
        return false;
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("System error [FormInDataCol] selecting your file.") % kTryAgain % kCrLf %
                   errorTailNoLine(e.description(), e.number()),
               vbExclamation, QStringLiteral("Error"));
        return false;
    }
}

void FormSubs::AddToColIfNeeded(QWidget* MyForm) {
    if (!MyForm) return;
    const QString name = vbctl::formName(MyForm);
    if (FormInDataCol(name)) return;
    bool cancel = false;
    AddToCol(DirPath(ProgDir()) + name + QStringLiteral(".unt"), cancel, DataCol());
}

// ---- Loading -----------------------------------------------------------------

void FormSubs::LoadControlsFromCol(QWidget* MyForm, const std::shared_ptr<Collection>& MyDataCol) {
    int step = loadstep::Headers;
    try {
        if (!MyForm) raiseVb(vberr::ObjectRequired);
        const std::shared_ptr<Collection> held = MyDataCol ? MyDataCol : DataCol();
        const Collection& col = *held;
        const QString self = vbctl::formName(MyForm);

        // Forms of the transaction in header order, then forms that have
        // records but no header, in the order they first appear. One pass:
        // the records of a form follow each other, so each run of them is
        // looked at once.
        QStringList withHeader, recordForms;
        QSet<QString> foldedWith, foldedRecordForms;
        const QString* runForm = nullptr;
        for (const Collection::Entry& e : col) {
            const DataItem* d = e.item.peek<DataItem>();
            if (!d) continue;
            const QString& type = d->DataType;
            if (IsHeaderRecordType(type)) {
                addOnce(withHeader, foldedWith, d->DataValue);
                continue;
            }
            // Records read from a file share their form name's text.
            if (runForm && ((type.constData() == runForm->constData() && type.size() == runForm->size()) ||
                            type == *runForm))
                continue;
            runForm = &type;
            if (!isFormRecordType(type) || type.compare(self, Qt::CaseInsensitive) == 0) continue;
            addOnce(recordForms, foldedRecordForms, type);
        }
        step = loadstep::NoHeaders;
        QStringList withoutHeader;
        for (const QString& form : recordForms)
            if (!foldedWith.contains(Collection::foldKey(form))) withoutHeader.append(form);

        StoredValuesNotTaken notTaken(col);
        LoadDefaults defaults(*this, self);
        const SharedFields shared(*this, col);
        for (QWidget* control : vbctl::formControls(MyForm)) {
            QString field;
            try {
                step = loadstep::OwnRecord;
                if (!SaveType(control)) continue;
                const QString n = control->objectName();
                const QString i = vbctl::indexText(control);
                field = n + i;
                std::shared_ptr<DataItem> found = dataItemAt(col, self % n % i);
                if (!found) {
                    step = loadstep::Shared;
                    const QStringList candidates =
                        isCommonName(n) ? QStringList{n, plainName(n)} : QStringList{commonName(n)};
                    found = findShared(col, withHeader, self, candidates, i);
                    if (!found && !withoutHeader.isEmpty())
                        found = findShared(col, withoutHeader, self, candidates, i);
                    // A shared field that other forms hold plainly only (no
                    // form holds it as common yet) has its value there.
                    if (!found && !isCommonName(n) && shared.contains(n)) {
                        found = findShared(col, withHeader, self, {n}, i);
                        if (!found && !withoutHeader.isEmpty()) found = findShared(col, withoutHeader, self, {n}, i);
                    }
                }
                if (!found) {
                    step = loadstep::Defaults;
                    found = defaults.find(self % n % i);
                }
                if (!found) {
                    if (defaults.usable()) {
                        MsgBox(QStringLiteral("There was a system error loading your file. [") % field %
                                   QStringLiteral(" Field not found in form untitled file.]") % kTryAgain,
                               vbExclamation, QStringLiteral("Error"));
                    }
                    continue;
                }
                step = loadstep::SetValue;
                vbctl::setValueText(control, found->DataValue);
                // What the load wrote is what the box holds as accepted.
                vbctl::keepAcceptedEntry(control);
                notTaken.check(control, self, n, i, found->DataValue);
            } catch (const VbError& e) {
                // One field that cannot be filled does not keep the others
                // at their designed values.
                showLoadFailure(field, e.description(), e.number(), step);
            }
        }
        notTaken.tellWhenShown(MyForm);
    } catch (const VbError& e) {
        showLoadFailure(QString(), e.description(), e.number(), step);
    }
}

// ---- Storing -----------------------------------------------------------------

bool FormSubs::DeSelectForm(QWidget* MyForm, bool MyFormChanged, bool NoCOM) {
    Q_UNUSED(NoCOM);
    if (!MyFormChanged) return true;
    int step = 2;
    int position = 0;
    try {
        if (!MyForm) raiseVb(vberr::ObjectRequired);
        copyStrikeOutMarks(MyForm);

        step = 3;
        const QString self = vbctl::formName(MyForm);
        Collection& col = *DataCol();

        // The form's new records, made in full before DataCol changes.
        step = 5;
        std::vector<std::shared_ptr<DataItem>> fresh;
        std::vector<QString> freshKeys;
        QHash<QString, size_t> freshByKey;   // folded key -> position in fresh
        auto addFresh = [&](const QString& type, const QString& name, const QString& index, const QString& value) {
            auto d = std::make_shared<DataItem>();
            d->DataType = type;
            d->DataName = name;
            d->DataIndex = index;
            d->DataValue = value;
            const QString key = EntryKey(*d);
            const QString folded = Collection::foldKey(key);
            if (freshByKey.contains(folded)) raiseVb(vberr::DuplicateKey);
            freshByKey.insert(folded, fresh.size());
            fresh.push_back(std::move(d));
            freshKeys.push_back(key);
        };
        const QString tag = vbctl::formTag(MyForm);
        addFresh(HeaderRecordType, tag.isEmpty() ? self : tag, brindle::VersionLiteral(), self);
        for (QWidget* control : vbctl::formControls(MyForm)) {
            if (!SaveType(control)) continue;
            addFresh(self, control->objectName(), vbctl::indexText(control), entry::valueToStore(MyForm, control));
        }

        // The form's old records go; no other record may stand under a key
        // the new ones take. Form names compare as the keys do, without
        // regard to letter case: another tool may have written "FRMHUD1".
        step = 4;
        const QString selfFolded = Collection::foldKey(self);
        auto isSelf = [&](const QString& name) { return Collection::foldKey(name) == selfFolded; };
        auto isOwnOld = [&](const DataItem& d) {
            return isSelf(d.DataType) || (IsHeaderRecordType(d.DataType) && isSelf(d.DataValue));
        };
        // The new records keep the spelling the form's name was stored with.
        QString storedName;
        for (size_t k = 0; k < fresh.size(); ++k) {
            const auto old = dataItemAt(col, freshKeys[k]);
            if (!old) continue;
            if (!isOwnOld(*old)) raiseVb(vberr::DuplicateKey);
            if (k == 0) {
                fresh[0]->DataType = old->DataType;
                fresh[0]->DataValue = old->DataValue;
            } else if (storedName.isEmpty()) {
                storedName = old->DataType;
            }
        }
        for (size_t k = 0; k < fresh.size(); ++k) {
            if (k > 0 && !storedName.isEmpty()) fresh[k]->DataType = storedName;
            freshKeys[k] = EntryKey(*fresh[k]);
        }

        // Common-field pass over the other forms' records.
        step = 6;
        QSet<const DataItem*> drop;                 // existing records to remove
        std::vector<bool> freshDropped(fresh.size(), false);
        std::vector<std::pair<std::shared_ptr<DataItem>, QString>> assign;
        // What the form holds under a key once stored: one of its new
        // records, or an existing record under the same key (a form name
        // spelled in other letter case).
        struct Held {
            std::shared_ptr<DataItem> item;
            long fresh = -1;
        };
        auto held = [&](const QString& key) -> Held {
            if (auto it = freshByKey.constFind(Collection::foldKey(key)); it != freshByKey.constEnd())
                return {fresh[*it], static_cast<long>(*it)};
            if (auto d = dataItemAt(col, key); d && !isOwnOld(*d) && !drop.contains(d.get())) return {d, -1};
            return {};
        };
        auto release = [&](const Held& h) {
            if (h.fresh >= 0) freshDropped[size_t(h.fresh)] = true;
            else drop.insert(h.item.get());
        };
        std::vector<Held> movedPlain;
        const SharedFields shared(*this, col);
        for (const Collection::Entry& e : col) {
            ++position;
            const auto r = e.item.as<DataItem>();
            if (!r || !isFormRecordType(r->DataType) || isSelf(r->DataType) || drop.contains(r.get())) continue;
            if (isCommonName(r->DataName)) {
                if (Held plain = held(self % plainName(r->DataName) % r->DataIndex); plain.item) {
                    // The form holds the field plainly: the value lives on in
                    // the other forms' common records.
                    assign.emplace_back(r, plain.item->DataValue);
                    movedPlain.push_back(plain);
                } else if (held(self % r->DataName % r->DataIndex).item) {
                    drop.insert(r.get());
                }
            } else if (held(self % commonName(r->DataName) % r->DataIndex).item) {
                drop.insert(r.get());
            } else if (shared.contains(r->DataName)) {
                // Another form's plain copy of a shared field the form holds
                // plainly too: the value typed last is the one they share.
                if (Held own = held(self % r->DataName % r->DataIndex); own.item)
                    assign.emplace_back(r, own.item->DataValue);
            }
        }
        for (const Held& h : movedPlain) release(h);

        // Nothing below can fail: DataCol changes in one go.
        step = 7;
        for (auto it = col.begin(); it != col.end();) {
            const auto d = it->item.as<DataItem>();
            it = (d && (isOwnOld(*d) || drop.contains(d.get()))) ? col.Erase(it) : std::next(it);
        }
        for (size_t k = 0; k < fresh.size(); ++k) {
            if (!freshDropped[k]) col.Add(fresh[k], freshKeys[k]);
        }
        for (auto& [item, value] : assign) item->DataValue = value;
        QuillonMod::AddUnique(*MyValueFormsUsed(), self);
        printonly::forget(*this, self);
        QuillonMod::AddUnique(*PreProcessedForms(), self);

        step = 8;
        letRequired(MyForm, u"Formchanged", false);
        return true;
    } catch (const VbError& e) {
        MsgBox(QStringLiteral("System Error [DSF] line: ") % QString::number(step) % QStringLiteral(" Error: ") %
                   e.description() % QStringLiteral(" No. ") % QString::number(e.number()) % QStringLiteral(" item: ") %
                   QString::number(position) % QStringLiteral(" Line: ") % QString::number(step),
               vbOKOnly);
        return false;
    }
}

// ---- The transaction's changed flag -------------------------------------------

void FormSubs::setFileChanged(bool value) {
    m_fileChanged = value;
    if (!value) setChangedForms(std::make_shared<Collection>());
    // The form on screen refreshes whatever shows the unsaved state.
    if (QWidget* form = pubActiveForm()) callOptional(form, u"FileChanged");
}

}  // namespace brindle
