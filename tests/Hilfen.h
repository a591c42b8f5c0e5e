#pragma once
// Small helpers shared by the tests and benchmarks: a private temporary
// folder and byte-exact file access. The window tests name files by QString;
// with Qt at hand the same access takes those too.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#ifdef QT_CORE_LIB
#include "platform/Pfad.h"
#endif

// A test that needs a program from outside the project skips without it and
// names it. Where the whole suite is to run (ZW_NICHTS_AUSLASSEN=1, which
// scripts/testen.sh sets after installing everything), a missing program is a
// fault of the set-up and fails the test instead. Use inside a test body.
#define ZW_OHNE(grund)                                                                             \
    do {                                                                                           \
        const char* alles_ = std::getenv("ZW_NICHTS_AUSLASSEN");                                   \
        if (alles_ && std::string(alles_) == "1")                                                  \
            FAIL() << (grund) << " (ZW_NICHTS_AUSLASSEN=1: nichts darf ausgelassen werden)";       \
        GTEST_SKIP() << (grund);                                                                   \
    } while (false)

// A test of the embosser codes' cells: a build without liblouis (the Windows
// build) has none, and its preview and check only say so.
#ifdef ZW_OHNE_LOUIS
#define ZW_BRAUCHT_ZELLEN()                                                                        \
    GTEST_SKIP() << "ohne liblouis gebaut: die Prägecodes haben keine Zellen"
#else
#define ZW_BRAUCHT_ZELLEN()                                                                        \
    do {                                                                                           \
    } while (false)
#endif

namespace zwtest {

class TempOrdner {
public:
    TempOrdner() {
        std::random_device zufall;
        pfad_ = std::filesystem::temp_directory_path() /
                ("zw-test-" + std::to_string(zufall()) + std::to_string(zufall()));
        std::filesystem::create_directories(pfad_);
    }
    ~TempOrdner() {
        std::error_code ec;
        // Read-only leftovers of a test must not stop the clean-up.
        for (auto& e : std::filesystem::recursive_directory_iterator(pfad_, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(pfad_, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return pfad_ / name; }
    const std::filesystem::path& Pfad() const { return pfad_; }

private:
    std::filesystem::path pfad_;
};

// The file opened by its name in the system's own characters: MinGW's file
// streams cannot open a name outside ASCII on Windows.
inline std::FILE* DateiAuf(const std::filesystem::path& p, const char* modus) {
#ifdef _WIN32
    return _wfopen(p.c_str(), std::wstring(modus, modus + std::strlen(modus)).c_str());
#else
    return std::fopen(p.c_str(), modus);
#endif
}

// Replaces the file's content with these bytes; missing folders above it
// are made.
inline void Schreiben(const std::filesystem::path& p, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    if (std::FILE* f = DateiAuf(p, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// The file's bytes; empty when it cannot be read.
inline std::string Lesen(const std::filesystem::path& p) {
    std::string bytes;
    if (std::FILE* f = DateiAuf(p, "rb")) {
        char block[65536];
        std::size_t n;
        while ((n = std::fread(block, 1, sizeof block, f)) > 0)
            bytes.append(block, n);
        std::fclose(f);
    }
    return bytes;
}

#ifdef QT_CORE_LIB
inline void Schreiben(const QString& pfad, const std::string& bytes) {
    Schreiben(zw::AlsPfad(pfad), bytes);
}
inline std::string Lesen(const QString& pfad) {
    return Lesen(zw::AlsPfad(pfad));
}

// Text as the program puts it on the clipboard: lines end with CR LF on
// Windows, as programs there expect, and with LF elsewhere.
inline QString Zwischenablage(QString text) {
#ifdef _WIN32
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
#endif
    return text;
}
#endif

} // namespace zwtest
