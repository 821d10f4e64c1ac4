#pragma once
// Form groups: named sets of data-entry forms printed together. Each member
// puts one form into one group. The groups are kept as one text in two
// stores: "FormGrp.xml" in the settings folder, shared by every transaction,
// and the transaction's own entry frmSelectFormPF / FileGroupXML.
//
// The text is a delimited collection of clsGroupForm records (header
// "formname¥GroupName¥Œ", then form¥group¥Œ per member; no members: "").
// Older stores hold XML instead, which is still read but never written.
#include "host/data/Delimited.h"
#include "platform/core/Collection.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace brindle {

class FormSubs;

// One member: a form in a group. Also the record of the store text.
class clsGroupForm : public QObject, public DelimitedRecord {
    Q_OBJECT
    Q_PROPERTY(QString formname READ formname WRITE setformname)
    Q_PROPERTY(QString GroupName READ GroupName WRITE setGroupName)
public:
    explicit clsGroupForm(QObject* parent = nullptr) : QObject(parent) {}
    QString formname() const { return m_formname; }
    void setformname(const QString& vData) { m_formname = vData; }
    QString GroupName() const { return m_groupName; }
    void setGroupName(const QString& vData) { m_groupName = vData; }
    // "formname", then "GroupName", each keyed by itself: the header order.
    CollectionPtr MembersCol() override;

private:
    QString m_formname;
    QString m_groupName;
};

// The codec of the store text. Every reader and the writer report their own
// failure in a box and give their empty result; Failed() then tells a
// failure apart from a store that simply holds no groups.
class clsFormsGroupXML {
public:
    // Fills the name list the XML reader uses ("formname", "GroupName").
    void GetMemberNames(QObject* MyObj);
    // The XML reader: nullptr for a blank text or exactly CR LF (silently);
    // any text that is not a root element of member elements, each holding
    // a formname and a GroupName element: "Error CFX" and nullptr.
    CollectionPtr CollectionFromXML(const QString& MyXML);
    // The delimited reader: records without keys in the order of the text,
    // or nullptr (see the .cpp for the silent cases and "Error DTCG").
    CollectionPtr AsDelimitedToCollection(const QString& SavedInfo);
    // The record's property names, keyed by themselves.
    CollectionPtr GetMemberNamesLate(QObject* MyObj);
    // The store text of the records; "" for none. A value the text cannot
    // hold (a marker) is refused: the "Error GMN" box, "" and Failed().
    QString AsDelimitedFromCollection(const Collection& MyObjects, const QString& ObjectDescription);

    bool Failed() const { return m_failed; }

private:
    CollectionPtr m_names;
    bool m_failed = false;
};

// The groups of one store in memory: members keyed by form and group name
// (letter case ignored), in the order they were added.
class clsFormsGroups {
public:
    explicit clsFormsGroups(FormSubs& hub);

    // The key of a member. The two names are joined by the field end, which
    // neither may hold, so frmAB + C and frmA + BC stay two members.
    static QString MemberKey(const QString& formname, const QString& GroupName);

    bool IsItInCol(const QString& key) const;
    // Adds the members of the store (FileGroup True: the transaction's entry,
    // after the hub rebuilt its list of forms used; False: "FormGrp.xml") to
    // those already held, a member already held passed over. False when the
    // store could not be read: a file that exists but cannot be read, or a
    // text that cannot be parsed (each reported in its box). A missing file
    // reads as no groups and is made anew, empty, without a box.
    bool Restore(bool FileGroup);
    // Writes every member to the store: the transaction's entry (marking the
    // transaction changed) or the whole file "FormGrp.xml", replaced only once
    // the new text is written in full. False, with nothing written, when the
    // members cannot be written (reported).
    bool Save(bool FileGroup);
    // The store text of all members; "" with Failed() when a value cannot be
    // written.
    QString XMLfromCollection();
    // The records of a store text, or nullptr (also for a failure, which the
    // reader reported; Failed() then tells).
    CollectionPtr CollectionFromXML(const QString& MyXML);
    // The new member, or nullptr when its key is already held (no box).
    std::shared_ptr<clsGroupForm> Add(const QString& formname, const QString& GroupName);
    // The member under the key (nullptr when absent, no box) or at the
    // position from 1 (beyond the members: "ClsFGroup Error " and nullptr).
    std::shared_ptr<clsGroupForm> Item(const QString& key) const;
    std::shared_ptr<clsGroupForm> Item(int position) const;
    int Count() const { return m_col.Count(); }
    // Throws VbError for an absent key or position.
    void Remove(const QString& key);
    void Remove(int position);
    // The members as they are now: a loop over it may remove members.
    std::vector<std::shared_ptr<clsGroupForm>> NewEnum() const;

    // True when the last XMLfromCollection or CollectionFromXML failed.
    bool Failed() const { return m_failed; }

private:
    FormSubs& m_hub;
    Collection m_col;
    bool m_failed = false;
};

}  // namespace brindle
