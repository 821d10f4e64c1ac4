#pragma once
// The hidden background window. It carries what the whole program shares
// and nobody shows: the common dialog, the print document holding the
// printer of picture-fill forms, the maker's logo for printed forms and the
// spell checker, whose events it answers for the spell commands and for
// spelling as you type. It doubles as the wait window of form switching
// ("Loading form . . .").
//
// The program's window is made and loaded on first use (program()) and
// kept to the end of the run. The statement library makes its own in the
// library mode: its load only applies the saved picture-fill printer, and
// its spell checker is one of its own that nothing starts.
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace brindle {

class CommonDialogObject;
class PrintDocument;
class VSSpell;

class frmBackgroundForm : public QWidget {
    Q_OBJECT
    // The state of one spell check, set by the spell commands.
    Q_PROPERTY(QObject* MyActiveControl READ MyActiveControl WRITE setMyActiveControl)
    Q_PROPERTY(bool ManualOneWordCheck READ ManualOneWordCheck WRITE setManualOneWordCheck)
    Q_PROPERTY(QString MyBadWord READ MyBadWord WRITE setMyBadWord)
    Q_PROPERTY(qint16 WordStartPos READ WordStartPos WRITE setWordStartPos)
    Q_PROPERTY(qint16 WordLength READ WordLength WRITE setWordLength)
    Q_PROPERTY(QString VsSpellText READ VsSpellText WRITE setVsSpellText)
    Q_PROPERTY(qint16 BadWordCount READ BadWordCount WRITE setBadWordCount)
    Q_PROPERTY(bool ChangeAll READ ChangeAll WRITE setChangeAll)
    Q_PROPERTY(bool ChangeOne READ ChangeOne WRITE setChangeOne)
    // Its controls.
    Q_PROPERTY(QObject* CommonDialog1 READ CommonDialog1)
    Q_PROPERTY(QObject* prt READ prtObject)
    Q_PROPERTY(QObject* VSSpell READ VSSpellObject)
    Q_PROPERTY(QObject* imgCorvaneLogoForForms READ imgCorvaneLogoForForms)
    Q_PROPERTY(QObject* Label1 READ Label1)

public:
    enum class Mode { Program, Library };

    // The program's window, made and loaded on first use.
    static frmBackgroundForm* program();

    // `host` is the hub as a library reaches it (library mode: check
    // completion re-arms spelling as you type through it, by name).
    explicit frmBackgroundForm(Mode mode, QObject* host = nullptr, QWidget* parent = nullptr);
    ~frmBackgroundForm() override;

    Mode mode() const { return m_mode; }
    // Runs the load; the program's window has run it when program() returns.
    void Form_Load();

    QObject* MyActiveControl() const { return m_activeControl.data(); }
    void setMyActiveControl(QObject* v) { m_activeControl = v; }
    bool ManualOneWordCheck() const { return m_manualOneWordCheck; }
    void setManualOneWordCheck(bool v) { m_manualOneWordCheck = v; }
    QString MyBadWord() const { return m_badWord; }
    void setMyBadWord(const QString& v) { m_badWord = v; }
    qint16 WordStartPos() const { return m_wordStartPos; }
    void setWordStartPos(qint16 v) { m_wordStartPos = v; }
    qint16 WordLength() const { return m_wordLength; }
    void setWordLength(qint16 v) { m_wordLength = v; }
    QString VsSpellText() const { return m_vsSpellText; }
    void setVsSpellText(const QString& v) { m_vsSpellText = v; }
    qint16 BadWordCount() const { return m_badWordCount; }
    void setBadWordCount(qint16 v) { m_badWordCount = v; }
    bool ChangeAll() const { return m_changeAll; }
    void setChangeAll(bool v) { m_changeAll = v; }
    bool ChangeOne() const { return m_changeOne; }
    void setChangeOne(bool v) { m_changeOne = v; }

    brindle::CommonDialogObject* commonDialog() const { return m_commonDialog; }
    QObject* CommonDialog1() const;
    PrintDocument* prt() const { return m_prt; }
    QObject* prtObject() const;
    brindle::VSSpell* spell() const { return m_spell; }
    QObject* VSSpellObject() const;
    QObject* imgCorvaneLogoForForms() const;
    QObject* Label1() const;
    // The maker's logo for printed picture-fill pages.
    QPixmap logoPicture() const { return m_logo; }

    // The spell checker's events.
    void VSSpell_BadWord();
    void VSSpell_TextChanged();
    void VSSpell_DialogAction(qint16 code);
    void VSSpell_CheckComplete();

private:
    void loadProgram();
    void loadLibrary();
    QString appTitle() const;

    Mode m_mode;
    QPointer<QObject> m_host;
    QPointer<QObject> m_activeControl;
    bool m_manualOneWordCheck = false;
    QString m_badWord;
    qint16 m_wordStartPos = 0;
    qint16 m_wordLength = 0;
    QString m_vsSpellText;
    qint16 m_badWordCount = 0;
    bool m_changeAll = false;
    bool m_changeOne = false;

    brindle::CommonDialogObject* m_commonDialog = nullptr;
    PrintDocument* m_prt = nullptr;
    brindle::VSSpell* m_spell = nullptr;
    QLabel* m_logoLabel = nullptr;
    QLabel* m_label1 = nullptr;
    QPixmap m_logo;
};

}  // namespace brindle
