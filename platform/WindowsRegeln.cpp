/*
 * Implements the platform layer's rules as pure functions over strings and bytes, so they run
 * without any Windows call. Title matching, registry conversion in both directions, command-line
 * quoting and the WordPad title each stand alone. BrowseRueckruf alone carries state between
 * calls, in the caller's BrowseDaten, and reaches the dialog only through BrowseFenster. Registry
 * bytes are built and read as little-endian whatever the host's byte order.
 */
#include "platform/WindowsRegeln.h"

#include <cstring>

namespace zw {

bool TitelPasst(std::u16string_view titel, std::u16string_view text) {
    // A 300-character title takes part with its first 260 characters only.
    titel = titel.substr(0, TitelPuffer - 1);
    if (titel.empty() || text.empty() || text.size() > titel.size())
        return false;
    // find gives the first occurrence: in "Zeichenwandler - Zeichenwandler" that is 0, not 17, so
    // the title does not pass.
    return titel.find(text) == titel.size() - text.size();
}

std::u16string OhneBackslashAmEnde(std::u16string pfad) {
    if (!pfad.empty() && pfad.back() == u'\\')
        pfad.pop_back();
    return pfad;
}

std::optional<std::u16string> RegistryText(std::uint32_t typ, std::span<const std::byte> daten) {
    if (typ != RegText && typ != RegTextMitVariablen)
        return std::nullopt;
    // An odd byte count drops the last byte: 5 bytes give 2 characters.
    std::u16string text(daten.size() / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), daten.data(), text.size() * 2);
    // Written by others the terminator may be missing, or there may be more
    // than one; the string ends at the first.
    if (const std::size_t ende = text.find(u'\0'); ende != std::u16string::npos)
        text.resize(ende);
    return text;
}

std::optional<std::int32_t> RegistryZahl(std::uint32_t typ, std::span<const std::byte> daten) {
    if (typ != RegZahl || daten.size() != 4)
        return std::nullopt;
    std::uint32_t wert = 0;
    // Bytes 01 00 00 00 give 1.
    for (std::size_t i = 0; i < 4; ++i)
        wert |= std::uint32_t(daten[i]) << (8 * i);
    // Values from 2^31 up turn negative: FF FF FF FF reads as -1.
    return std::int32_t(wert);
}

std::vector<std::byte> RegistryTextDaten(std::u16string_view text) {
    // One more zero character is the terminator: "ab" gives 6 bytes.
    std::vector<std::byte> daten((text.size() + 1) * 2, std::byte{0});
    for (std::size_t i = 0; i < text.size(); ++i) {
        daten[2 * i] = std::byte(text[i] & 0xFF);
        daten[2 * i + 1] = std::byte(text[i] >> 8);
    }
    return daten;
}

std::array<std::byte, 4> RegistryZahlDaten(std::int32_t zahl) {
    const auto bits = std::uint32_t(zahl);
    return {std::byte(bits), std::byte(bits >> 8), std::byte(bits >> 16), std::byte(bits >> 24)};
}

std::u16string Befehlszeile(std::span<const std::u16string> argumente) {
    std::u16string zeile;
    for (const std::u16string& argument : argumente) {
        if (!zeile.empty())
            zeile += u' ';
        // An empty argument falls through to the quoting and becomes "".
        if (!argument.empty() && argument.find_first_of(u" \t\"") == std::u16string::npos) {
            zeile += argument;
            continue;
        }
        zeile += u'"';
        std::size_t backslashes = 0;
        for (const char16_t z : argument) {
            if (z == u'\\') {
                ++backslashes;
                continue;
            }
            // Backslashes count double only in front of a quote: there the
            // parser halves them, elsewhere it takes them as they are.
            zeile.append(z == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
            backslashes = 0;
            zeile += z;
        }
        // The closing quote follows: backslashes before it are doubled too.
        zeile.append(2 * backslashes, u'\\');
        zeile += u'"';
    }
    return zeile;
}

std::u16string WordPadTitel(std::u16string_view pfad) {
    // Both separators count: "docs/liesmich.txt" gives "liesmich.txt - WordPad".
    const std::size_t trenner = pfad.find_last_of(u"\\/");
    const std::u16string_view name =
        trenner == std::u16string_view::npos ? pfad : pfad.substr(trenner + 1);
    return std::u16string(name) + u" - WordPad";
}

std::u16string NetzwerkWarnung(std::u16string_view pfad) {
    return u"Der Netzwerk-Anschluss \"" + std::u16string(pfad) +
           u"\" ist nicht vorhanden.\n\nStellen Sie sicher, dass der Zugriff auf den "
           u"Netzwerk-Anschluss möglich ist oder geben Sie einen anderen Netzwerkpfad ein.";
}

int BrowseRueckruf(BrowseMeldung meldung, const std::optional<std::u16string>& text,
                   BrowseDaten& daten, BrowseFenster& fenster) {
    switch (meldung) {
    case BrowseMeldung::Initialisiert:
        fenster.TitelSetzen(daten.Titel);
        fenster.AuswahlSetzen(daten.Pfad);
        // The preselection becomes the current directory, so a relative name typed before any
        // selection change resolves against it.
        fenster.OrdnerSetzen(daten.Pfad);
        return 0;
    case BrowseMeldung::AuswahlGeaendert:
        // A relative name typed next is meant in the folder the tree shows.
        if (text) {
            daten.Pfad = *text;
            fenster.StatusSetzen(daten.Pfad);
            fenster.OrdnerSetzen(daten.Pfad);
        }
        return 0;
    case BrowseMeldung::EingabeUngueltig:
        if (!text || text->empty())
            return 0;
        // The warning shows the expanded path, and Pfad keeps it for the caller.
        daten.Pfad = fenster.VollerPfad(*text);
        fenster.Warnen(NetzwerkWarnung(daten.Pfad));
        return 1;
    case BrowseMeldung::Andere:
        break;
    }
    return 0;
}

} // namespace zw
