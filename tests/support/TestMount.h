#pragma once

#include <QString>

// A mount a test makes for itself, undone when the object goes. Mounting
// needs the superuser: elsewhere, or when the system refuses, `mounted()` is
// false and `failure()` says why, for the test to skip with.
class TestMount {
public:
    // A small new file system (tmpfs) of `size` at folder, an existing empty
    // folder; size as mount takes it ("4m", "256k").
    static TestMount tmpfs(const QString& folder, const char* size = "4m");
    // folder shown at its own place through a second, read-only mount:
    // nothing in it can change, not even for the superuser.
    static TestMount readOnlyView(const QString& folder);
    // source shown at folder, writable, on the same file system as source.
    static TestMount view(const QString& source, const QString& folder);

    TestMount(TestMount&& other) noexcept;
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;
    TestMount& operator=(TestMount&&) = delete;
    ~TestMount();

    // Makes this mount read-only, keeping every mount made inside it writable.
    bool makeReadOnly();

    bool mounted() const { return m_failure.isEmpty(); }
    const QString& failure() const { return m_failure; }

private:
    explicit TestMount(QString folder) : m_folder(std::move(folder)) {}
    void mount(const char* source, const char* type, unsigned long flags, const char* options);

    QString m_folder;
    QString m_failure;
};
