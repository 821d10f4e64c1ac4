// Delimited collections: the text format, reading through a factory, the
// named collections of MultiDataString, and the failures users would see.
#include "host/data/Delimited.h"
#include "platform/core/VbError.h"
#include "support/TestEnv.h"

using namespace brindle;

namespace {

// Writes collections of objects as delimited text and reads them back, checking the text itself,
// the resulting objects and the failure reports. The text is a header of property names followed
// by records, and the reader gets an empty object for each record from a factory and fills it by
// the header's names. MultiDataString nests this format: its records are name and text pairs whose
// text is itself a delimited collection with other markers. The save and restore object keeps
// MultiDataString and its failure flag between calls, so the tests check the flag after the call
// it belongs to. Most failures give an empty result, the flag and one message box, while the free
// functions at the end throw VbError.
const QString FE = QString::fromUtf8("\u00a5");   // ¥
const QString RE = QString::fromUtf8("\u0152");   // Œ

// A record class with three text properties and no member list of its own.
class Payee : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(QString City READ city WRITE setCity)
    Q_PROPERTY(QString Zip READ zip WRITE setZip)
public:
    QString name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString city() const { return m_city; }
    void setCity(const QString& v) { m_city = v; }
    QString zip() const { return m_zip; }
    void setZip(const QString& v) { m_zip = v; }

private:
    QString m_name, m_city, m_zip;
};

// The reader knows the record class only through this factory and sets the values through Qt
// properties.
class PayeeFactory : public DelimitedRecordFactory {
public:
    std::shared_ptr<QObject> GetNewObject() override { return std::make_shared<Payee>(); }
};

// A record class that lists its members itself.
class Listed : public QObject, public DelimitedRecord {
    Q_OBJECT
    Q_PROPERTY(QString A READ a WRITE setA)
    Q_PROPERTY(QString B READ b WRITE setB)
public:
    QString a() const { return m_a; }
    void setA(const QString& v) { m_a = v; }
    QString b() const { return m_b; }
    void setB(const QString& v) { m_b = v; }
    // Leaves out A on purpose: the writer has to follow this list and not the declared properties.
    CollectionPtr MembersCol() override {
        auto c = std::make_shared<Collection>();
        c->Add(QStringLiteral("B"), QStringLiteral("B"));
        return c;
    }

private:
    QString m_a, m_b;
};

// Returns the base pointer, the form in which the collection takes objects.
std::shared_ptr<QObject> textData(const QString& data, const QString& name) {
    auto t = std::make_shared<clsTextData>();
    t->setDataString(data);
    t->setName(name);
    return t;
}

std::shared_ptr<QObject> payee(const QString& name, const QString& city, const QString& zip) {
    auto p = std::make_shared<Payee>();
    p->setName(name);
    p->setCity(city);
    p->setZip(zip);
    return p;
}

// Positions count from 1. The pointer is borrowed from the collection and is good only while the
// collection holds the object; it is null if the item is of another class.
Payee* payeeAt(const Collection& c, int i) { return qobject_cast<Payee*>(c.At(i).qobject().get()); }
clsTextData* textAt(const Collection& c, int i) { return qobject_cast<clsTextData*>(c.At(i).qobject().get()); }

QString t(const char* s) {
    // Test texts: "|" for the field end, "~" for the record end.
    QString out = QString::fromUtf8(s);
    out.replace('|', FE);
    out.replace('~', RE);
    return out;
}

// The fixture's csr is shared by the calls of one test, so its flag and MultiDataString carry over
// from one step to the next.
class Delimited : public test::UiTest {
protected:
    clsCollectionSaveRestore csr;
    PayeeFactory payees;
    clsCreateTextData texts;

    // The prompt normally opens with the title, followed by an empty line. Pass textStart for a
    // box whose text opens differently, such as Error DFO.
    void expectOneBox(const QString& title, const QString& textStart = {}) {
        const auto boxes = test::scriptedUi().boxes();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, title);
        EXPECT_EQ(boxes[0].style, vbExclamation);
        EXPECT_TRUE(boxes[0].prompt.startsWith((textStart.isEmpty() ? title : textStart) + "\r\n\r\n"))
            << boxes[0].prompt.toStdString();
    }
    void expectNoBox() { EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()); }
};

// A field end follows every field, the last one included, and a record end follows the header and
// every record. The default markers are the same as the RE and FE passed explicitly to the reader.
TEST_F(Delimited, TwoTextDataObjectsExactly) {
    Collection col;
    col.Add(textData("d1", "n1"));
    col.Add(textData("d2", "n2"));
    const QString text = csr.AsDelimitedFromCollection(col);
    EXPECT_EQ(text, t("DataString|Name|~d1|n1|~d2|n2|~"));
    EXPECT_FALSE(csr.Failed());

    CollectionPtr back = csr.AsDelimitedToCollection(text, texts, RE, FE, "Name");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Count(), 2);
    // Keys ignore case: N2 finds the record named n2.
    EXPECT_EQ(qobject_cast<clsTextData*>(back->Item("N2").qobject().get())->DataString(), "d2");
    EXPECT_EQ(textAt(*back, 1)->Name(), "n1");
    expectNoBox();
}

// No records gives null, not an empty collection, so callers must test the pointer. The flag stays
// false, which tells this apart from a failed read. Text after the last record end is not a record
// and is ignored.
TEST_F(Delimited, EmptyAndHeaderOnlyGiveNothingWithoutFailure) {
    EXPECT_EQ(csr.AsDelimitedFromCollection(Collection{}), "");
    EXPECT_FALSE(csr.Failed());
    const QString cases[] = {"", t("Name|City|Zip|~"), t("Name|City|Zip|~\r\n"), t("Name|City|Zip|~tail without end")};
    for (const QString& text : cases) {
        EXPECT_EQ(csr.AsDelimitedToCollection(text, payees), nullptr) << text.toStdString();
        EXPECT_FALSE(csr.Failed());
    }
    expectNoBox();
}

// Line breaks are dropped only where a record begins, however many there are: two precede Bo. The
// one between Miami and Beach belongs to the value.
TEST_F(Delimited, LineBreaksAfterRecordEndsAreDropped) {
    const QString text = t("Name|City|Zip|~\r\nAnn|Tampa|33601|~\r\n\r\nBo|Miami\r\nBeach|33139|~\r\n");
    CollectionPtr c = csr.AsDelimitedToCollection(text, payees);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->Count(), 2);
    EXPECT_EQ(payeeAt(*c, 1)->name(), "Ann");
    EXPECT_EQ(payeeAt(*c, 2)->name(), "Bo");
    EXPECT_EQ(payeeAt(*c, 2)->city(), "Miami\r\nBeach");   // a line break inside a value stays
}

TEST_F(Delimited, HeaderNamesMatchPropertiesWithoutCaseAndForeignOnesAreSkipped) {
    // Values are matched to names by position, so USA has to be consumed for Country even though
    // Payee has no such property; otherwise Tampa would not land in city.
    const QString text = t("NAME|Country|city|zip|~Ann|USA|Tampa|33601|~");
    CollectionPtr c = csr.AsDelimitedToCollection(text, payees, RE, FE, "NAME");
    ASSERT_TRUE(c);
    Payee* p = payeeAt(*c, 1);
    EXPECT_EQ(p->name(), "Ann");
    EXPECT_EQ(p->city(), "Tampa");
    EXPECT_EQ(p->zip(), "33601");
    EXPECT_TRUE(c->Contains("ann"));

    // The key property must match the header's spelling exactly.
    CollectionPtr unkeyed = csr.AsDelimitedToCollection(text, payees, RE, FE, "Name");
    ASSERT_TRUE(unkeyed);
    // The misspelt key is no failure: the records are read but have no keys, so lookups by name
    // would find nothing.
    EXPECT_TRUE(unkeyed->begin()->key.isEmpty());
}

// One bad record discards the whole result, Ann's complete record included. Keys and header names
// are compared without case, so Ann and ANN collide, as do Name and name.
TEST_F(Delimited, ReadFailuresGiveNothingAndTheFailureFlag) {
    const struct {
        const char* why;
        QString text;
        QString key;
    } cases[] = {
        {"short record", t("Name|City|Zip|~Ann|Tampa|33601|~Bo|Miami|~"), ""},
        {"duplicate key", t("Name|City|Zip|~Ann|Tampa|1|~ANN|Miami|2|~"), "Name"},
        {"duplicate header names", t("Name|City|name|~Ann|Tampa|x|~"), ""},
        {"header without names", t("NameCity~Ann|~"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        test::scriptedUi().clear();
        EXPECT_EQ(csr.AsDelimitedToCollection(c.text, payees, RE, FE, c.key), nullptr);
        EXPECT_TRUE(csr.Failed());
        expectOneBox("Error ADTC");
    }
    // A foreign name at the end may be missing from a record.
    test::scriptedUi().clear();
    // The record has three values for four names. That is accepted because the one without a
    // value, Extra, is not a property of Payee. The success also resets the flag left by the last
    // failing case.
    CollectionPtr ok = csr.AsDelimitedToCollection(t("Name|City|Zip|Extra|~Ann|Tampa|1|~"), payees);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(csr.Failed());
}

TEST_F(Delimited, CountZeroMessage) {
    // The header has no field end, so it yields no names. Nothing was thrown in this case, which
    // is why the message carries number 0.
    csr.AsDelimitedToCollection(t("NameCity~Ann|~"), payees);
    EXPECT_EQ(test::scriptedUi().boxes().value(0).prompt,
              "Error ADTC\r\n\r\nStringFieldsCollection Count = 0 Number: 0 Line: 0");
}

// A marker inside a value would split it on reading, and a line break at the start of the first
// field would be dropped with those after a record end. The good record placed first shows that no
// partial text is returned.
TEST_F(Delimited, WriterRefusesWhatWouldNotReadBack) {
    const struct {
        const char* why;
        std::shared_ptr<QObject> obj;
    } cases[] = {
        {"field end in a value", payee("Ann", "Tam" + FE + "pa", "1")},
        {"record end in a value", payee("Ann", "Tampa", RE)},
        {"first field starting with a line break", payee("\r\nAnn", "Tampa", "1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        test::scriptedUi().clear();
        Collection col;
        col.Add(payee("Bo", "Miami", "2"));
        col.Add(c.obj);
        EXPECT_EQ(csr.AsDelimitedFromCollection(col), "");
        EXPECT_TRUE(csr.Failed());
        expectOneBox("Error DFC");
    }
    // Other markers make "¥" an ordinary character.
    Collection col;
    // The line break is allowed here because zip is the last field, and only the first one follows
    // a record end.
    col.Add(payee("Ann", "Tam" + FE + "pa", "\r\n1"));
    const QString nested = csr.AsDelimitedFromCollection(col, csr.InternalRecordEnd, csr.InternalFieldEnd);
    EXPECT_FALSE(csr.Failed());
    // The markers are not stored in the text, so the reader has to be given the same pair as the
    // writer.
    CollectionPtr back = csr.AsDelimitedToCollection(nested, payees, csr.InternalRecordEnd, csr.InternalFieldEnd);
    ASSERT_TRUE(back);
    EXPECT_EQ(payeeAt(*back, 1)->city(), "Tam" + FE + "pa");
    EXPECT_EQ(payeeAt(*back, 1)->zip(), "\r\n1");
}

TEST_F(Delimited, LocalInformationMarkers) {
    Collection col;
    col.Add(payee("Ann", "Tampa", "1"));
    const QString text = csr.AsDelimitedFromCollection(col, delimited::LocalRecordEnd(), delimited::NestedFieldEnd());
    EXPECT_EQ(text, QString::fromUtf8("Name\u00bbCity\u00bbZip\u00bb\u2021Ann\u00bbTampa\u00bb1\u00bb\u2021"));
}

TEST_F(Delimited, MemberNames) {
    Payee p;
    // Names come from the declared properties. objectName, which Qt gives every QObject, is left
    // out, or it would turn up in every header.
    CollectionPtr names = csr.GetMemberNamesLate(&p);
    ASSERT_TRUE(names);
    QStringList got;
    for (const auto& e : *names) got << e.item.text();
    EXPECT_EQ(got, (QStringList{"Name", "City", "Zip"}));   // declared order, no objectName

    Listed l;
    l.setA("a");
    l.setB("b");
    Collection col;
    col.Add(std::shared_ptr<QObject>(std::make_shared<Listed>()));
    qobject_cast<Listed*>(col.At(1).qobject().get())->setB("only");
    EXPECT_EQ(csr.AsDelimitedFromCollection(col), t("B|~only|~"));

    clsTextData td;
    CollectionPtr tn = td.GetMemberNames();
    ASSERT_TRUE(tn);
    EXPECT_EQ(tn->At(1).text(), "DataString");
    EXPECT_EQ(tn->At(2).text(), "Name");

    // A null object gives null, the flag and a box. That there is just one box also shows that the
    // earlier calls raised none.
    EXPECT_EQ(csr.GetMemberNamesLate(nullptr), nullptr);
    EXPECT_TRUE(csr.Failed());
    expectOneBox("Error GMNL");
}

// MultiDataColString returns the new text and leaves the stored string alone, so the caller has to
// assign it. Names are matched without case: SELLERS replaces Sellers in first place and brings
// its own spelling, while an unknown name such as Buyers is added at the end.
TEST_F(Delimited, MultiDataColStringAppendsAndReplacesInPlace) {
    Collection first;
    first.Add(payee("Ann", "Tampa", "1"));
    csr.MultiDataString = csr.MultiDataColString(first, "Sellers");
    ASSERT_FALSE(csr.Failed());

    Collection second;
    second.Add(payee("Bo", "Miami", "2"));
    second.Add(payee("Cy", "Ocala", "3"));
    const QString before = csr.MultiDataString;
    const QString appended = csr.MultiDataColString(second, "Buyers");
    EXPECT_EQ(csr.MultiDataString, before);   // left alone
    csr.MultiDataString = appended;

    Collection replaced;
    replaced.Add(payee("Di", "Naples", "4"));
    csr.MultiDataString = csr.MultiDataColString(replaced, "SELLERS");

    clsCollectionSaveRestore reader;
    // A fresh reader is given nothing but the string, which shows that the text alone is enough to
    // restore the collections.
    reader.MultiDataString = csr.MultiDataString;
    CollectionPtr multi = reader.AsDelimitedToCollection(reader.MultiDataString, texts, RE, FE, "Name");
    ASSERT_TRUE(multi);
    ASSERT_EQ(multi->Count(), 2);
    EXPECT_EQ(textAt(*multi, 1)->Name(), "SELLERS");   // first place kept
    EXPECT_EQ(textAt(*multi, 2)->Name(), "Buyers");

    // The first name picks the entry, again without case; the last argument names the property
    // that keys the restored payees.
    CollectionPtr buyers = reader.WorkingCol("buyers", payees, "Name");
    ASSERT_TRUE(buyers);
    EXPECT_EQ(buyers->Count(), 2);
    EXPECT_TRUE(buyers->Contains("Cy"));
    CollectionPtr sellers = reader.WorkingCol("Sellers", payees);
    ASSERT_TRUE(sellers);
    EXPECT_EQ(payeeAt(*sellers, 1)->name(), "Di");
    expectNoBox();
}

// An empty collection is stored as a named entry with empty text. WorkingCol then gives null
// without failure, just as for a name that is not there, so its result does not tell the two
// apart.
TEST_F(Delimited, WorkingColOfAnEmptyOrMissingEntryIsNothing) {
    csr.MultiDataString = csr.MultiDataColString(Collection{}, "Empty");
    EXPECT_FALSE(csr.Failed());
    EXPECT_EQ(csr.MultiDataString, t("DataString|Name|~|Empty|~"));
    EXPECT_EQ(csr.WorkingCol("Empty", payees), nullptr);
    EXPECT_FALSE(csr.Failed());
    EXPECT_EQ(csr.WorkingCol("Nowhere", payees), nullptr);
    EXPECT_FALSE(csr.Failed());
    expectNoBox();
}

// The names dup and DUP collide, so the stored string cannot be read. Adding to it returns empty
// text with the flag set; a caller must check Failed before assigning the result, or the stored
// data would be lost.
TEST_F(Delimited, UnreadableMultiDataStringIsNeverOverwritten) {
    csr.MultiDataString = t("DataString|Name|~x|dup|~y|DUP|~");
    Collection col;
    col.Add(payee("Ann", "Tampa", "1"));
    EXPECT_EQ(csr.MultiDataColString(col, "New"), "");
    EXPECT_TRUE(csr.Failed());
    EXPECT_EQ(csr.WorkingCol("dup", payees), nullptr);
    EXPECT_TRUE(csr.Failed());

    // Twin names that the stored header's spelling left unkeyed would make
    // the new text unreadable.
    test::scriptedUi().clear();
    // With the header spelt NAME the entries get no keys and the twins can be read. Text written
    // anew would have the header Name, and then they would collide.
    csr.MultiDataString = t("DataString|NAME|~x|twin|~y|twin|~");
    EXPECT_EQ(csr.MultiDataColString(col, "New"), "");
    EXPECT_TRUE(csr.Failed());
    expectOneBox("Error DFO", "Error saving working collection");

    // A collection that cannot be written is not stored as an empty entry.
    csr.MultiDataString.clear();
    test::scriptedUi().clear();
    Collection bad;
    // The markers of the inner text are the internal ones, so it is the inner writer that refuses
    // this value. The single box shows that the outer step adds no second message.
    bad.Add(payee("A" + csr.InternalFieldEnd, "x", "y"));
    EXPECT_EQ(csr.MultiDataColString(bad, "Bad"), "");
    EXPECT_TRUE(csr.Failed());
    expectOneBox("Error DFC");
}

// The names end at the first record end. A name without its own field end is dropped, so
// Name|City~ gives just Name. The result is null if the record end is missing or comes before the
// first field end, but NameCity~, with no field end at all, gives an empty collection.
TEST_F(Delimited, FieldNamesCollectionCases) {
    const struct {
        QString text;
        bool nothing;
        QStringList names;
    } cases[] = {
        {t("Name|City|~rest"), false, {"Name", "City"}},
        {t("Name|City~"), false, {"Name"}},
        {t("~Name|"), true, {}},
        {t("N~ame|"), true, {}},
        {t("NameCity~"), false, {}},
        {t("Name|City|"), true, {}},
    };
    for (const auto& c : cases) {
        CollectionPtr got = FieldNamesCollection(c.text);
        ASSERT_EQ(got == nullptr, c.nothing) << c.text.toStdString();
        if (!got) continue;
        QStringList names;
        for (const auto& e : *got) {
            names << e.item.text();
            EXPECT_EQ(e.key, e.item.text());
        }
        EXPECT_EQ(names, c.names);
    }
    try {
        // The function itself throws on a duplicate, number 457, and shows no box. The message box
        // for such a header comes from the reader that calls for a whole collection.
        FieldNamesCollection(t("Name|NAME|~"));
        FAIL() << "duplicate names accepted";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 457);
    }
    expectNoBox();
}

// A missing key and an empty key both give false. An object stored under the key raises error 5
// instead of giving true, so the function suits collections of plain values only.
TEST_F(Delimited, ItemExists) {
    Collection col;
    col.Add(QStringLiteral("Group A"), "Group A");
    col.Add(payee("x", "y", "z"), "Obj");
    EXPECT_TRUE(ItemExists(col, "group a"));
    EXPECT_FALSE(ItemExists(col, "Group B"));
    EXPECT_FALSE(ItemExists(col, ""));
    try {
        ItemExists(col, "obj");
        FAIL() << "object item accepted";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

}  // namespace

#include "delimited_test.moc"
