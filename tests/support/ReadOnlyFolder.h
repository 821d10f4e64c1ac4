#pragma once
// A folder no one can create files in, for the life of the object: by its
// permissions, or, for root (whom permissions do not stop), by the
// unchangeable (immutable) flag.
#include <QString>

namespace brindle::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when neither way works here (the test then skips).
    bool readOnly() const { return m_readOnly; }

private:
    QString m_folder;
    bool m_readOnly = false;
};

}  // namespace brindle::test
