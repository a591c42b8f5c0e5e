/*
 * Builds the file dialogs' filter text from DateiArt entries and maps a save dialog's filter index
 * to the file type that entry writes, and back. The index counts from 1 in the order the entries
 * were given to the constructor. Filter, TypZu and IndexZu all read that one list, so an index
 * taken from one of them fits the others.
 */
#include "ui/SpeicherTypen.h"

#include <QFileInfo>

namespace zw {

namespace {

QString FilterEintrag(const DateiArt& art) {
    return art.Name + u'|' + art.Muster + u'|';
}

} // namespace

QString DateiFilter(std::initializer_list<DateiArt> arten) {
    QString filter;
    for (const DateiArt& art : arten)
        filter += FilterEintrag(art);
    return filter;
}

SpeicherTypen::SpeicherTypen(std::initializer_list<SpeicherEintrag> eintraege)
    : eintraege_(eintraege) {}

QString SpeicherTypen::Filter() const {
    QString filter;
    for (const SpeicherEintrag& e : eintraege_)
        filter += FilterEintrag(e.Art);
    return filter;
}

TTextFileType SpeicherTypen::TypZu(int filterIndex) const {
    // Index 0, or any index past the last entry, falls back to ANSI text.
    if (filterIndex < 1 || filterIndex > int(eintraege_.size()))
        return tfText;
    return eintraege_[std::size_t(filterIndex - 1)].Typ;
}

// Of the entries writing typ, a pattern that matches the extension wins; otherwise index keeps the
// last such entry. Example: entries 2 and 4 write tfText, entry 4 has "*.TXT". Then "a.txt" gives
// 4 and "a.xyz" gives 4 as the last. Returns 0 if no entry writes tfText either.
int SpeicherTypen::IndexZu(TTextFileType& typ, const QString& datei) const {
    bool angeboten = false;
    for (const SpeicherEintrag& e : eintraege_)
        angeboten = angeboten || e.Typ == typ;
    if (!angeboten)
        typ = tfText;
    // Extensions count with their first three letters, as the dialogs'
    // patterns were written for three-letter names.
    const QString endung = QFileInfo(datei).suffix().left(3);
    int index = 0;
    for (int i = 0; i < int(eintraege_.size()); ++i) {
        const SpeicherEintrag& e = eintraege_[std::size_t(i)];
        if (e.Typ != typ)
            continue;
        index = i + 1;
        // mid(2) drops the leading "*.", so "*.TXT" compares as "TXT", ignoring case. A file
        // without an extension never matches a pattern.
        for (const QString& muster : e.Art.Muster.split(u';'))
            if (!endung.isEmpty() && muster.mid(2).compare(endung, Qt::CaseInsensitive) == 0)
                return index;
    }
    return index;
}

} // namespace zw
