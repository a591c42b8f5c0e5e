#pragma once
// A file that exists but cannot be read, for as long as the object lives.
// Without rights on POSIX systems; for root, who reads everything, a file of
// the kernel that fails every read instead. On Windows rights do not stop the
// owner, but a file that another program holds open without sharing it (as
// Word holds the document it shows) cannot be opened until it lets go.

#include <QFile>
#include <QString>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace zwtest {

class UnlesbareDatei {
public:
    // `pfad` names a file that exists.
    explicit UnlesbareDatei(const QString& pfad);
    ~UnlesbareDatei();
    UnlesbareDatei(const UnlesbareDatei&) = delete;
    UnlesbareDatei& operator=(const UnlesbareDatei&) = delete;

    // The file to open, which for root is another one.
    const QString& Pfad() const;
    // The reason the program's message ends with, as Windows words it; empty
    // for root, whose kernel file fails in its own way.
    QString Grund() const;
    // Whether it really is locked: the file may be missing.
    bool Gesperrt() const;

private:
    QString pfad_;
#ifdef _WIN32
    HANDLE griff_ = INVALID_HANDLE_VALUE;
#endif
};

inline UnlesbareDatei::UnlesbareDatei(const QString& pfad) : pfad_(pfad) {
#ifdef _WIN32
    griff_ = CreateFileW(reinterpret_cast<const wchar_t*>(pfad.utf16()), GENERIC_READ, 0, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
#else
    if (geteuid() == 0)
        pfad_ = QStringLiteral("/proc/self/mem");
    else
        QFile(pfad).setPermissions(QFileDevice::Permissions());
#endif
}

inline UnlesbareDatei::~UnlesbareDatei() {
#ifdef _WIN32
    if (griff_ != INVALID_HANDLE_VALUE)
        CloseHandle(griff_);
#endif
}

inline const QString& UnlesbareDatei::Pfad() const {
    return pfad_;
}

inline QString UnlesbareDatei::Grund() const {
#ifdef _WIN32
    return QStringLiteral("Der Prozess kann nicht auf die Datei zugreifen, da sie von einem "
                          "anderen Prozess verwendet wird.");
#else
    if (pfad_ == QStringLiteral("/proc/self/mem"))
        return QString();
    return QStringLiteral("Zugriff verweigert.");
#endif
}

inline bool UnlesbareDatei::Gesperrt() const {
#ifdef _WIN32
    return griff_ != INVALID_HANDLE_VALUE;
#else
    if (pfad_ == QStringLiteral("/proc/self/mem"))
        return true;
    return !QFile(pfad_).open(QIODevice::ReadOnly);
#endif
}

} // namespace zwtest
