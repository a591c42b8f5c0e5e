// The window tests run inside one application object with the general error
// handler and Qt's German texts, as the program does. ctest starts one
// process per suite, so each test begins from the state a fresh process has.
#include "platform/Fehlerbehandlung.h"
#include "platform/Uebersetzung.h"

#include <QClipboard>
#include <QDir>
#include <QFont>
#include <QPalette>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>

#include <cstdio>
#include <string>
#endif

namespace {

#ifdef Q_OS_WIN
// Windows keeps the user's settings in the registry. HKEY_CURRENT_USER of this
// process is mapped onto a key of the run's own, so a window made without a
// store of its own never reads or writes the real user's; the key is emptied
// before each test and removed at the end.
class EigeneRegistry {
public:
    EigeneRegistry()
        : name_(L"Software\\Zeichenwandler-Testlauf-" + std::to_wstring(GetCurrentProcessId())) {
        ok_ = RegCreateKeyExW(HKEY_CURRENT_USER, name_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &schluessel_, nullptr) == ERROR_SUCCESS &&
              RegOverridePredefKey(HKEY_CURRENT_USER, schluessel_) == ERROR_SUCCESS;
    }
    ~EigeneRegistry() {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        if (schluessel_) {
            RegCloseKey(schluessel_);
            RegDeleteTreeW(HKEY_CURRENT_USER, name_.c_str());
            RegDeleteKeyW(HKEY_CURRENT_USER, name_.c_str());
        }
    }
    EigeneRegistry(const EigeneRegistry&) = delete;
    EigeneRegistry& operator=(const EigeneRegistry&) = delete;

    bool Ok() const { return ok_; }
    void Leeren() { RegDeleteTreeW(schluessel_, nullptr); }

private:
    std::wstring name_;
    HKEY schluessel_ = nullptr;
    bool ok_ = false;
};
#endif

// What a test may leave behind in the process, put back before the next:
// the user's settings folder emptied, the working folder, the application's
// font, palette and style sheet, the clipboard, and windows left open.
class FrischerZustand : public testing::EmptyTestEventListener {
public:
#ifdef Q_OS_WIN
    FrischerZustand(EigeneRegistry* registry, QString konfiguration)
        : registry_(registry), konfiguration_(std::move(konfiguration)),
          ordner_(QDir::currentPath()),
#else
    explicit FrischerZustand(QString konfiguration)
        : konfiguration_(std::move(konfiguration)), ordner_(QDir::currentPath()),
#endif
          schrift_(QApplication::font()), palette_(QApplication::palette()),
          stil_(qApp->styleSheet()) {
    }

    void OnTestStart(const testing::TestInfo&) override {
        QDir(konfiguration_).removeRecursively();
        QDir().mkpath(konfiguration_);
#ifdef Q_OS_WIN
        registry_->Leeren();
#endif
        QDir::setCurrent(ordner_);
        if (QApplication::font() != schrift_)
            QApplication::setFont(schrift_);
        if (QApplication::palette() != palette_)
            QApplication::setPalette(palette_);
        if (qApp->styleSheet() != stil_)
            qApp->setStyleSheet(stil_);
        QGuiApplication::clipboard()->clear();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // Windows a test handed to deleteLater go now; one it left open
        // closes, so that no modal dialog waits for the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
#ifdef Q_OS_WIN
    EigeneRegistry* registry_;
#endif
    QString konfiguration_, ordner_;
    QFont schrift_;
    QPalette palette_;
    QString stil_;
};

// A suite whose every test skipped ends with 77, which ctest shows as
// skipped; one that also ran tests that passed shows as passed, with the
// skips and their reasons in its output.
bool AllesAusgelassen() {
    const testing::UnitTest& lauf = *testing::UnitTest::GetInstance();
    return lauf.test_to_run_count() > 0 && lauf.skipped_test_count() == lauf.test_to_run_count();
}

} // namespace

int main(int argc, char** argv) {
    // Without a display the tests still run, also when ctest lists them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

#ifdef Q_OS_WIN
    // A window made without a store of its own uses the user's settings;
    // here that is a registry key of the run's own, never the real user's,
    // made before anything reads one; elsewhere a folder of the run's own.
    EigeneRegistry registry;
    if (!registry.Ok()) {
        std::fprintf(stderr, "Der Registry-Schlüssel des Testlaufs lässt sich nicht anlegen.\n");
        return 1;
    }
#endif
    QTemporaryDir konfiguration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfiguration.path()));
    testing::InitGoogleTest(&argc, argv);
    zw::Anwendung anwendung(argc, argv);
    zw::QtUebersetzungLaden(anwendung);
    // Tests close windows one after another; none of them ends the run.
    anwendung.setQuitOnLastWindowClosed(false);
    auto& zuhoerer = testing::UnitTest::GetInstance()->listeners();
#ifdef Q_OS_WIN
    FrischerZustand frisch(&registry, konfiguration.path());
#else
    FrischerZustand frisch(konfiguration.path());
#endif
    zuhoerer.Append(&frisch);
    const int ergebnis = RUN_ALL_TESTS();
    // It holds a font and a palette, which go before the application does.
    zuhoerer.Release(&frisch);
    return ergebnis == 0 && AllesAusgelassen() ? 77 : ergebnis;
}
