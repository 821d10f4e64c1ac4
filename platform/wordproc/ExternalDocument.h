#pragma once
// A document edited in the desktop's word processor, outside the program.
// It is opened in LibreOffice Writer when `soffice` (or `libreoffice`) is on
// PATH, else with the desktop's program for its type; both are started
// through the installed UiServices with an argument list, never a shell.
// While a path is watched, Updated is raised each time the document's size
// or modification time changes on disk (a save in the word processor).
#include <QDateTime>
#include <QObject>
#include <QString>

class QFileSystemWatcher;

namespace brindle {

class ExternalDocument : public QObject {
    Q_OBJECT

public:
    explicit ExternalDocument(QObject* parent = nullptr);
    ~ExternalDocument() override;

    // Opens the file in the word processor; false when it is not there or
    // nothing could be started for it.
    static bool open(const QString& path);

    // Watches `path`; the file as it is now counts as unchanged. An empty
    // path watches nothing.
    void watch(const QString& path);
    QString path() const { return m_path; }
    // The file as it is now counts as unchanged: after the program's own
    // write, or once a change has been recorded.
    void rearm();
    // Watches nothing any more.
    void stop();
    // Compares the document with what was last taken and raises Updated
    // when it differs. The watcher calls it on every signal of the file or
    // its folder.
    void checkForChange();

signals:
    void Updated();

private:
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stampNow() const;
    // The file and its folder, as far as they exist.
    void armWatcher();

    QFileSystemWatcher* m_watcher;
    QString m_path;
    Stamp m_stamp;
};

}  // namespace brindle
