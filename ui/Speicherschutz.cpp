/*
 * Asks the questions that keep text from being lost, and tracks where the shown text came from.
 * WeiterNachFrage takes an answer from AenderungenFragen and runs the given save only on Ja.
 * Geladen records the source file, whether it was a converted document and what a NUL cut off.
 * ErsetzenErlaubt questions a save against that record, and Geschrieben clears the record once the
 * source file itself was written. SelbeDatei decides throughout whether two paths name one file.
 */
#include "ui/Speicherschutz.h"

#include "core/Konvertierung.h"
#include "platform/Pfad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zw {

Antwort AenderungenFragen(Dialoge& dialoge, QWidget* eltern, bool geaendert, const QString& pfad) {
    if (!geaendert)
        return Antwort::Keine;
    const Antwort antwort = dialoge.Bestaetigung(
        eltern, QStringLiteral("Änderungen in \"%1\" speichern?").arg(DateiName(pfad)));
    // Any other result, such as the box being closed, becomes Abbrechen, so the command stops
    // rather than going on unsaved.
    return antwort == Antwort::Ja || antwort == Antwort::Nein ? antwort : Antwort::Abbrechen;
}

// Nein and Keine both reach the default and go on without saving; Ja goes on only if the save
// reports success.
bool WeiterNachFrage(Antwort antwort, const std::function<bool()>& speichern) {
    switch (antwort) {
    case Antwort::Abbrechen:
        return false;
    case Antwort::Ja:
        return speichern();
    default:
        return true;
    }
}

// Only a converted document as source counts; writing over a plain text source needs no question.
bool Geladen::DokumentQuelle(const QString& ziel) const {
    return Quelle != Herkunft::Textdatei && SelbeDatei(ziel, Pfad);
}

// A save to any other file leaves the record as it was, so a later save back to the source still
// asks.
void Geladen::Geschrieben(const QString& ziel) {
    if (SelbeDatei(ziel, Pfad))
        *this = Geladen{ziel, Herkunft::Textdatei, std::nullopt};
}

QString TextNameFuer(const QString& dokument) {
    const QFileInfo info(dokument);
    // completeBaseName keeps all but the last suffix: "C:/a/b.v2.docx" becomes "C:\a\b.v2.TXT" on
    // Windows.
    return QDir::toNativeSeparators(
        info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".TXT")));
}

bool SelbeDatei(const QString& a, const QString& b) {
    // An empty path, such as a text never saved, matches no file.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo ia(a), ib(b);
    // canonicalFilePath is empty for a file that does not exist, so it is only used when both
    // exist. Otherwise the cleaned absolute paths are compared.
    if (ia.exists() && ib.exists())
        return ia.canonicalFilePath() == ib.canonicalFilePath();
    return QDir::cleanPath(ia.absoluteFilePath()) == QDir::cleanPath(ib.absoluteFilePath());
}

bool IstDokumentDatei(const QString& pfad) {
    static const QStringList endungen = {QStringLiteral("docx"), QStringLiteral("docm"),
                                         QStringLiteral("dotx"), QStringLiteral("odt"),
                                         QStringLiteral("ott")};
    if (endungen.contains(QFileInfo(pfad).suffix().toLower()))
        return true;
    // A file whose extension says nothing is checked by its first four bytes, so a renamed
    // document is still found. A file that cannot be read counts as no document.
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray anfang = datei.read(4);
    return IstZip(std::string_view(anfang.constData(), std::size_t(anfang.size())));
}

bool ErsetzenErlaubt(Dialoge& dialoge, QWidget* eltern, const Geladen& geladen,
                     const QString& ziel) {
    const QString name = QFileInfo(ziel).fileName();
    // The two questions are asked one after the other; a refusal of either stops the save.
    if (QFileInfo::exists(ziel) && IstDokumentDatei(ziel)) {
        const QString text =
            QStringLiteral("\"%1\" ist ein Word- oder OpenDocument-Dokument. Wenn Sie es durch "
                           "den Text ersetzen, gehen seine Formatierung, Bilder und alles "
                           "andere außer dem Text verloren. Trotzdem ersetzen?")
                .arg(name);
        if (dialoge.JaNein(eltern, text) != Antwort::Ja)
            return false;
    }
    // The NUL question only comes when the save goes back to the very file that was cut short.
    if (geladen.Nul && SelbeDatei(ziel, geladen.Pfad)) {
        const QString text =
            QStringLiteral("\"%1\" wurde nur bis zu einem NUL-Zeichen gelesen. Beim Speichern "
                           "gehen die restlichen %2 Bytes der Datei verloren. Trotzdem "
                           "speichern?")
                .arg(name,
                     QString::fromStdString(ZahlGruppieren(std::int64_t(geladen.Nul->RestBytes))));
        if (dialoge.JaNein(eltern, text) != Antwort::Ja)
            return false;
    }
    return true;
}

void NulMelden(Dialoge& dialoge, QWidget* eltern, const Geladen& geladen) {
    if (geladen.Nul)
        dialoge.Information(eltern, QString::fromStdString(NulMeldung(*geladen.Nul)));
}

} // namespace zw
