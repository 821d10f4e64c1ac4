#pragma once
// A real full disk for tests: a small memory file system mounted on a
// folder for the life of the object, where the test may mount one (as root).
#include <QString>

namespace brindle::test {

class TmpfsMount {
public:
    // Mounts a tmpfs of `size` ("64k") on the existing folder.
    TmpfsMount(const QString& folder, const QString& size);
    // Unmounts it; one that cannot be unmounted (still in use) is detached
    // and fails the running test.
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return m_mounted; }
    // Mounts it again read-only, keeping what it holds; false when refused.
    bool makeReadOnly();
    // Why it could not be mounted (for the skip message).
    QString why() const { return m_why; }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};

}  // namespace brindle::test
