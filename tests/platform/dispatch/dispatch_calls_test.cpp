// Calls by name on a small object standing in for the hub and a form.
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "support/TestEnv.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace brindle {
namespace {

// The meta-object built for Q_OBJECT is what makes members reachable by text: properties,
// invokables, slots and signals are listed there, while a plain method such as setProgDir is
// reached by name only through its property. Members return a fixed answer or leave their effect
// in a field, so a test can compare what a call reports with what it did.
class Sample : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ProgDir READ ProgDir WRITE setProgDir)
    Q_PROPERTY(QObject* pubActiveForm READ pubActiveForm WRITE setPubActiveForm)
    Q_PROPERTY(QString OldVal READ OldVal)
    Q_PROPERTY(int IndexNo READ IndexNo WRITE setIndexNo)
    Q_PROPERTY(QString Broken READ Broken)

public:
    QString ProgDir() const { return m_progDir; }
    void setProgDir(const QString& v) { m_progDir = v; }
    QObject* pubActiveForm() const { return m_active; }
    void setPubActiveForm(QObject* f) { m_active = f; }
    QString OldVal() const { return QStringLiteral("this is a random string"); }
    int IndexNo() const { return m_index; }
    void setIndexNo(int v) { m_index = v; }
    // There is no return statement: the getter relies on raiseVb throwing. No text is passed, so
    // the description has to come from the error number.
    QString Broken() const { raiseVb(vberr::SubscriptOutOfRange); }

    Q_INVOKABLE QString GetSystemDir() const { return QStringLiteral("/usr/bin"); }
    // The three overloads take 0, 1 and 2 arguments, so the count alone is enough to pick one.
    Q_INVOKABLE QString Describe() const { return QStringLiteral("none"); }
    Q_INVOKABLE QString Describe(int n) const { return QStringLiteral("int %1").arg(n); }
    Q_INVOKABLE QString Describe(const QString& a, const QString& b) const { return a + b; }
    // The meta-object lists a default argument as a second, shorter signature, so this can be
    // invoked with or without PrintTime.
    Q_INVOKABLE bool Preprocess(bool PrintTime = false) {
        ++preprocessCalls;
        return PrintTime;
    }
    // Cancel is a non-const reference: the caller sees the new value only if the dispatcher passes
    // the caller's own bool and not a converted copy.
    Q_INVOKABLE void AddHudUntitledToDataCol(const QString& file, bool& Cancel) {
        lastFile = file;
        Cancel = true;
    }
    Q_INVOKABLE void Unloader(QObject* form) { unloaded = form; }
    Q_INVOKABLE QVariant Echo(const QVariant& v) const { return v; }
    Q_INVOKABLE void ThrowVb() { raiseVb(vberr::FileNotFound, QStringLiteral("frmKfb.unt could not be read")); }
    Q_INVOKABLE void ThrowStd() { throw std::runtime_error("disk went away"); }

public slots:
    void FileChanged() { ++fileChangedCalls; }

signals:
    void Changed();

private slots:
    // Private slots are listed in the meta-object too, so a lookup by name alone would find this
    // one; it has to check the access as well.
    void Hidden() {}

public:
    int preprocessCalls = 0;
    int fileChangedCalls = 0;
    QString lastFile;
    // Starts as an address that is neither null nor an object, so a call that never arrived cannot
    // pass for one that delivered null. It may be compared but not dereferenced.
    QObject* unloaded = reinterpret_cast<QObject*>(1);

private:
    QString m_progDir = QStringLiteral("/opt/corvane/system");
    // Not owned. It turns null by itself when the object is destroyed.
    QPointer<QObject> m_active;
    int m_index = 0;
};

// Collects what the optional helpers log.
class WarningCatcher {
public:
    // The Qt message handler is a plain function pointer, so the lambda can capture nothing and
    // the texts must live in a static list. Clearing it drops what an earlier catcher gathered;
    // two catchers alive together would share it.
    WarningCatcher() {
        s_messages.clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Messages of other types are neither kept nor handed to the previous handler while a
            // catcher lives.
            if (type == QtWarningMsg) s_messages << text;
        });
    }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    const QStringList& messages() const { return s_messages; }

private:
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

// Each test gets a new hub and form, so counters start at 0. The QWidget member needs the
// application object to exist before the fixture is constructed.
class CallByNameTest : public ::testing::Test {
protected:
    Sample hub;
    QWidget form;
};

TEST_F(CallByNameTest, NamesInAnyCaseReachMethodsAndProperties) {
    hub.setPubActiveForm(&form);
    struct Case {
        const char* name;
        QVariant expected;
    } cases[] = {
        {"getsystemdir", QStringLiteral("/usr/bin")},
        {"GETSYSTEMDIR", QStringLiteral("/usr/bin")},
        {"progdir", QStringLiteral("/opt/corvane/system")},
        {"OLDVAL", QStringLiteral("this is a random string")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both entry points must serve both kinds of member: a method is reached by a get, and a
        // property is read by a call without arguments.
        for (const CallResult& r : {callByName(&hub, QString::fromLatin1(c.name)), getByName(&hub, QString::fromLatin1(c.name))}) {
            ASSERT_TRUE(r.done()) << r.description.toStdString();
            EXPECT_EQ(r.value.toString(), c.expected.toString());
        }
    }
    const CallResult active = getByName(&hub, u"pubactiveform");
    ASSERT_TRUE(active.done());
    EXPECT_EQ(objectOf(active.value), &form);
}

TEST_F(CallByNameTest, OverloadsAreChosenByArgumentCount) {
    EXPECT_EQ(callByName(&hub, u"describe").value.toString(), "none");
    EXPECT_EQ(callByName(&hub, u"Describe", {7}).value.toString(), "int 7");
    EXPECT_EQ(callByName(&hub, u"DESCRIBE", {"a", "b"}).value.toString(), "ab");
    // A number given as text converts to the parameter's type.
    EXPECT_EQ(callByName(&hub, u"describe", {"12"}).value.toString(), "int 12");

    // Three arguments fit none of the overloads. The name does exist, so this is a failure with
    // 450 and not a missing member.
    const CallResult tooMany = callByName(&hub, u"describe", {1, 2, 3});
    EXPECT_TRUE(tooMany.failed());
    EXPECT_EQ(tooMany.number, 450);
    // One argument selects Describe(int), and only then does "twelve" fail to convert, hence a
    // type mismatch where "12" gave 12.
    const CallResult mismatch = callByName(&hub, u"describe", {"twelve"});
    EXPECT_TRUE(mismatch.failed());
    EXPECT_EQ(mismatch.number, vberr::TypeMismatch);
}

TEST_F(CallByNameTest, OmittedOptionalArgumentTakesItsDefault) {
    const CallResult omitted = callByName(&hub, u"preprocess");
    ASSERT_TRUE(omitted.done());
    EXPECT_FALSE(omitted.value.toBool());
    const CallResult given = callByName(&hub, u"Preprocess", {true});
    ASSERT_TRUE(given.done());
    EXPECT_TRUE(given.value.toBool());
    // Two calls, two runs of the body: the shorter signature must not run it twice or skip it.
    EXPECT_EQ(hub.preprocessCalls, 2);
}

TEST_F(CallByNameTest, ByReferenceArgumentComesBackChanged) {
    bool cancel = false;
    // byRef ties the argument to the local variable, which therefore has to outlive the call.
    const CallResult r = callByName(&hub, u"addhuduntitledtodatacol", {"frmHud1.unt", byRef(cancel)});
    ASSERT_TRUE(r.done()) << r.description.toStdString();
    EXPECT_TRUE(cancel);
    EXPECT_EQ(hub.lastFile, "frmHud1.unt");

    // A value given where the member takes a reference is passed as a copy.
    const CallResult byValue = callByName(&hub, u"AddHudUntitledToDataCol", {"frmHud1B.unt", false});
    // Only success is checked: the true written to Cancel goes to the copy and is lost.
    EXPECT_TRUE(byValue.done());
}

// The outcome says whether a member was found, the number says what went wrong. ThrowVb keeps its
// own 53 and text; a std::exception carries no number, so ThrowStd is reported as 440 with its
// what() text; Broken gives 9 with the standard description of that number.
TEST_F(CallByNameTest, MissingMemberIsToldApartFromFailingMember) {
    struct Case {
        const char* name;
        CallOutcome outcome;
        int number;
        const char* description;
    } cases[] = {
        {"NoSuchThing", CallOutcome::NoSuchMember, 438, "Object doesn't support this property or method"},
        {"Changed", CallOutcome::NoSuchMember, 438, "Object doesn't support this property or method"},  // a signal
        {"Hidden", CallOutcome::NoSuchMember, 438, "Object doesn't support this property or method"},   // not public
        {"throwvb", CallOutcome::MemberFailed, 53, "frmKfb.unt could not be read"},
        {"ThrowStd", CallOutcome::MemberFailed, 440, "disk went away"},
        {"broken", CallOutcome::MemberFailed, 9, "Subscript out of range"},  // a property getter that throws
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CallResult r = callByName(&hub, QString::fromLatin1(c.name));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.number, c.number);
        EXPECT_EQ(r.description, QString::fromLatin1(c.description));
    }
    // Nothing to call on.
    const CallResult none = callByName(nullptr, u"FileChanged");
    // A null target counts as a failure with 91, not as a missing member, since there was no
    // object to search.
    EXPECT_TRUE(none.failed());
    EXPECT_EQ(none.number, 91);
}

TEST_F(CallByNameTest, OptionalCallsIgnoreBothButLogTheFailure) {
    // Installed before the first call, so the counts below cover the whole test.
    WarningCatcher warnings;
    EXPECT_TRUE(callOptional(&hub, u"GetRecentFiles").noSuchMember());
    EXPECT_TRUE(warnings.messages().isEmpty());

    const CallResult failed = callOptional(&hub, u"throwvb");
    EXPECT_TRUE(failed.failed());
    // Fatal on purpose: first() below needs a non-empty list.
    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages().first().contains(QLatin1String("throwvb")));
    EXPECT_TRUE(warnings.messages().first().contains(QLatin1String("53")));
    EXPECT_TRUE(warnings.messages().first().contains(QLatin1String("frmKfb.unt could not be read")));

    EXPECT_TRUE(callOptional(&hub, u"filechanged").done());
    EXPECT_EQ(hub.fileChangedCalls, 1);
    EXPECT_TRUE(getOptional(&hub, u"PicFillForm").noSuchMember());
    // Still the one warning from throwvb: neither the successful call nor the missing property
    // added another.
    EXPECT_EQ(warnings.messages().size(), 1);
}

TEST_F(CallByNameTest, RequiredCallsPassBothOn) {
    try {
        callRequired(&hub, u"Preprocess2");
        // Reached only when nothing was thrown. FAIL() leaves the test by returning, so the catch
        // below does not take it for the expected error.
        FAIL() << "no error for a missing member";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 438);
    }
    try {
        callRequired(&hub, u"ThrowVB");
        FAIL() << "no error for a failing member";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 53);
        EXPECT_EQ(e.description(), "frmKfb.unt could not be read");
    }
    // On success the bare value comes back, with no CallResult to examine.
    EXPECT_EQ(callRequired(&hub, u"getsystemdir").toString(), "/usr/bin");
}

TEST_F(CallByNameTest, PropertyLetAndObjectSet) {
    ASSERT_TRUE(letByName(&hub, u"progdir", QStringLiteral("/srv/system")).done());
    EXPECT_EQ(hub.ProgDir(), "/srv/system");
    ASSERT_TRUE(letByName(&hub, u"indexno", QStringLiteral("4")).done());
    EXPECT_EQ(hub.IndexNo(), 4);
    // "4" converted to 4 above, but "four" cannot. The mismatch must be found before the setter
    // runs, so the index stays 4.
    EXPECT_EQ(letByName(&hub, u"IndexNo", QStringLiteral("four")).number, vberr::TypeMismatch);
    EXPECT_EQ(hub.IndexNo(), 4);
    // A read-only property takes no value.
    EXPECT_TRUE(letByName(&hub, u"OldVal", QStringLiteral("x")).noSuchMember());

    ASSERT_TRUE(setByName(&hub, u"PUBACTIVEFORM", &form).done());
    EXPECT_EQ(hub.pubActiveForm(), &form);
    ASSERT_TRUE(setByName(&hub, u"pubActiveForm", nullptr).done());
    EXPECT_EQ(hub.pubActiveForm(), nullptr);
    // The property exists and is writable, but an object does not convert to its QString type.
    EXPECT_EQ(setByName(&hub, u"ProgDir", &form).number, vberr::TypeMismatch);

    // Objects and Nothing as arguments.
    ASSERT_TRUE(callByName(&hub, u"unloader", {static_cast<QObject*>(&form)}).done());
    EXPECT_EQ(hub.unloaded, &form);
    // An empty QVariant stands for Nothing and arrives as a null pointer. The field held the form
    // just before, so null proves that the call got through.
    ASSERT_TRUE(callByName(&hub, u"unloader", {QVariant()}).done());
    EXPECT_EQ(hub.unloaded, nullptr);
    // The parameter is itself a QVariant, so the argument has to arrive with its content
    // unconverted.
    EXPECT_EQ(callByName(&hub, u"echo", {QStringLiteral("as is")}).value.toString(), "as is");
}

}  // namespace
}  // namespace brindle

#include "dispatch_calls_test.moc"
