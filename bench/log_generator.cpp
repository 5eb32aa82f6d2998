/*
 * Builds synthetic capture logs from one pseudo-random state and writes them to disk. nextVisit
 * composes a session by handing one output string to forum, mail, party and billing, which append
 * finished lines to it; forum calls room and library in turn. The generator's random choices all
 * go through next, so adding, dropping or reordering a draw changes what follows for the same
 * seed. The two write functions collect whole visits until the requested size is reached, and one
 * of them then passes the complete log through withRandomLines, which runs on a random engine of
 * its own.
 */
#include "log_generator.h"

#include "log_lines.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <random>

#include "platform/file_system.h"
#include "platform/posix_file_system.h"
#include "text/encoding.h"
#include "text/sjis.h"

namespace kelm::bench {

namespace {

// Limit in bytes for one sentence line. A quoted line in room puts a two-byte mark before it and
// so reaches at most 78.
constexpr std::size_t kLineBytes = 76;

// Converts the word lists once, up front, because put and cutToBytes count bytes: a name of five
// full-width characters takes 10 bytes in CP932 but 15 in UTF-8.
std::vector<std::string> cp932Words(std::initializer_list<std::u8string_view> words) {
    std::vector<std::string> out;
    for (std::u8string_view w : words) out.push_back(sjis(w));
    return out;
}

// The call inside needs its bench:: qualifier: this overload hides the outer emit from unqualified
// lookup here, and without it the call would not find the byte version.
void emit(std::string& out, std::u8string_view line) {
    bench::emit(out, std::string_view(sjis(line)));
}

}  // namespace

// The + 1 gives seed 0 the state 1; a state of zero would stay zero through every xorshift step.
LogGenerator::LogGenerator(std::uint64_t seed)
    : m_state(seed * 0x9E3779B97F4A7C15ull + 1),
      m_names(cp932Words({u8"山田　太郎", u8"鈴木　花子", u8"佐藤　一郎", u8"高橋　次郎",
                          u8"田中　美紀", u8"伊藤　誠", u8"渡辺　薫", u8"中村　翔", u8"小林　綾",
                          u8"加藤　実"})),
      m_subjects(
          cp932Words({u8"プリンタが動きません", u8"お花見オフのお知らせ", u8"新しい機種の感想",
                      u8"通信速度について", u8"初めまして", u8"ソフトの使い方", u8"週末の予定",
                      u8"おすすめの本", u8"質問です", u8"雑談"})),
      m_phrases(cp932Words({u8"こんばんは。", u8"ありがとうございました。",
                            u8"設定を見直してみてください。", u8"私も同じことで困っていました。",
                            u8"ドライバを入れ直したら直りました。", u8"また教えてください。",
                            u8"週末には満開になりそうです。", u8"来週あたりでしょうか。",
                            u8"よろしくお願いします。", u8"参考になりました。",
                            u8"ABCDEFG 1234 test line", u8"ケーブルの向きを確かめました。"})),
      m_rooms(cp932Words({u8"ご挨拶", u8"質問室", u8"雑談室", u8"情報室", u8"作品室", u8"初心者",
                          u8"会議室", u8"資料室"})) {}

// A xorshift step: each line works on the result of the one before, so their order is part of the
// sequence a seed stands for.
std::uint64_t LogGenerator::next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    return m_state;
}

// Three letters and five zero-padded digits, so always 8 bytes; the columns that follow an ID
// count on that width.
std::string LogGenerator::memberId() {
    std::string id;
    for (int i = 0; i < 3; ++i) id += static_cast<char>('A' + below(26));
    return id + format("%05u", static_cast<unsigned>(below(100000)));
}

// Joins random phrases until the next one would pass kLineBytes or a 40 percent chance ends the
// line. The first phrase always fits, so the result is never empty; a phrase that does not fit is
// dropped, though its draw has been used.
std::string LogGenerator::sentence() {
    std::string line;
    for (std::string phrase = pick(m_phrases); line.size() + phrase.size() <= kLineBytes;
         phrase = pick(m_phrases)) {
        line += phrase;
        if (chance(40)) break;
    }
    return line;
}

// The ID is drawn once, so that the log-in line and the billing page name the same member. There
// are one to three forums; the other sections may be missing.
std::string LogGenerator::nextVisit() {
    std::string out;
    std::string id = memberId();
    emit(out, "CONNECT 9600");
    emit(out, " Enter User ID  >" + id);
    emit(out, "Welcome to NIFTY-Serve");
    emit(out, "NIFTY-Serve     TOP");
    emit(out, u8" 1 フォーラム      2 電子メール    3 ホームパーティ  4 課金情報");
    for (std::size_t forums = 1 + below(3); forums > 0; --forums) forum(out);
    if (chance(70)) mail(out);
    if (chance(30)) party(out);
    if (chance(20)) billing(out, id);
    emit(out, u8"＞OFF");
    emit(out, format("        LOG IN  96/04/%02d 21:00    LOG OUT 96/04/%02d 22:58", m_day, m_day));
    emit(out, u8"ご利用ありがとうございました。");
    // Kept between calls, so successive visits fall on successive days: 27 gives 28, and 28 gives
    // 28 % 28 + 1 = 1.
    m_day = m_day % 28 + 1;
    return out;
}

void LogGenerator::forum(std::string& out) {
    std::string name =
        format("F%c%c%02u", static_cast<char>('A' + below(26)), static_cast<char>('A' + below(26)),
               static_cast<unsigned>(below(100)));
    emit(out, sjis(u8"＞GO ") + name);
    std::string title = pick(m_subjects) + sjis(u8"フォーラム");
    put(title, 34, name);
    emit(out, title);
    emit(out, u8"1:お知らせ  2:会議室  3:データライブラリ  4:掲示板  E:終了");
    int rooms = 2 + static_cast<int>(below(5));
    if (chance(30)) {
        emit(out, u8"＞MES");
        emit(out, u8"番号　発言 (未読)  既読/総数  会議室名");
        // Room names are chosen by number, not at random, so this list and the heading written by
        // room agree: room 3 is m_rooms[3] in both.
        for (int r = 1; r <= rooms; ++r) {
            std::string line =
                format("%2d ", r) + m_rooms[static_cast<std::size_t>(r) % m_rooms.size()];
            // The second number is at most 4999 and the third at least 5000, so the count read
            // never exceeds the total.
            put(line, 11,
                format("(%4u) %04u/%04u ", static_cast<unsigned>(below(50)),
                       static_cast<unsigned>(below(5000)),
                       static_cast<unsigned>(5000 + below(5000))));
            line += pick(m_subjects);
            emit(out, line);
        }
    }
    for (int r = 1; r <= rooms; ++r) room(out, name, r);
    if (chance(50)) library(out, name);
}

// Writes 5 to 40 messages under one heading. The total is fixed before the loop and repeated in
// each message's first line.
void LogGenerator::room(std::string& out, const std::string& forumName, int roomNo) {
    emit(out, format("%s %02d", sjis(u8"＞MES").c_str(), roomNo));
    emit(out, format("- %s  MES(%2d):", forumName.c_str(), roomNo) +
                  m_rooms[static_cast<std::size_t>(roomNo) % m_rooms.size()]);
    std::size_t count = 5 + below(36);
    unsigned number = 1 + static_cast<unsigned>(below(9000));
    unsigned total = number + static_cast<unsigned>(count) + 20;
    std::vector<std::pair<unsigned, std::string>> thread;  // numbers and subjects so far
    for (std::size_t m = 0; m < count; ++m) {
        std::string subject = pick(m_subjects);
        unsigned commentTo = 0;
        // Only messages already written can be parents. Numbers start at 1 or above, which leaves
        // commentTo 0 free to mean that this is no comment.
        if (!thread.empty() && chance(60)) {
            const auto& parent = thread[below(thread.size())];
            commentTo = parent.first;
            // The cut bounds a chain of replies, which would otherwise gain another "Re:" at each
            // level. The new subject is a string of its own, so the emplace_back below may move
            // the parent.
            subject = "Re:" + std::string(cutToBytes(parent.second, 40));
        }
        thread.emplace_back(number, subject);
        std::string first = format("%05u/%05u ", number, total) + memberId();
        put(first, 22, pick(m_names));
        put(first, 42, subject);
        // The subject starts at byte 42, so at most 37 bytes of it remain in the line, while
        // thread keeps it at full length for later replies.
        emit(out, cutToBytes(first, 79));
        std::string second =
            format("(%02d)  96/04/%02d %02u:%02u", roomNo, m_day, static_cast<unsigned>(below(24)),
                   static_cast<unsigned>(below(60)));
        if (commentTo) put(second, 35, format("%05u", commentTo) + sjis(u8"へのコメント"));
        emit(out, second);
        if (commentTo && chance(50)) emit(out, sjis(u8"＞") + sentence());
        for (std::size_t lines = 8 + below(41); lines > 0; --lines) emit(out, sentence());
        emit(out, "");
        // Leaves gaps in the numbering: 120 is usually followed by 121, but one time in ten by 122
        // to 126.
        number += chance(10) ? 2 + static_cast<unsigned>(below(5)) : 1;
    }
}

// Lists 3 to 15 files. The part up to "Bytes" is 28 bytes wide, which leaves two spaces before the
// ID at column 30.
void LogGenerator::library(std::string& out, const std::string& forumName) {
    int roomNo = 1 + static_cast<int>(below(9));
    emit(out, format("%s %02d", sjis(u8"＞LIB").c_str(), roomNo));
    emit(out, format("- %s  LIB(%2d):", forumName.c_str(), roomNo) + pick(m_rooms));
    for (std::size_t n = 1, entries = 3 + below(13); n <= entries; ++n) {
        std::string line =
            format("%4u  96/%02u/%02u  %7uBytes", static_cast<unsigned>(n),
                   static_cast<unsigned>(1 + below(12)), static_cast<unsigned>(1 + below(28)),
                   static_cast<unsigned>(100 + below(900000)));
        put(line, 30, memberId());
        put(line, 40, format("TOOL%04u.LZH", static_cast<unsigned>(below(10000))));
        put(line, 54, pick(m_subjects));
        emit(out, cutToBytes(line, 79));
    }
    emit(out, "");
}

void LogGenerator::mail(std::string& out) {
    emit(out, u8"＞MAIL");
    emit(out, u8"電子メール（1:受信  2:送信  3:受信簿  E:終了）");
    emit(out, "MAIL>RA");
    for (std::size_t n = 1, mails = 1 + below(8); n <= mails; ++n) {
        std::string header = format("%2u ", static_cast<unsigned>(n)) + pick(m_names);
        put(header, 22, memberId());
        put(header, 32,
            format("04/%02d %02u:%02u", m_day, static_cast<unsigned>(below(24)),
                   static_cast<unsigned>(below(60))));
        emit(out, header);
        emit(out, "   " + pick(m_subjects));
        for (std::size_t lines = 2 + below(10); lines > 0; --lines) emit(out, sentence());
        emit(out, "");
    }
}

// The owner's ID appears in both the command and the heading, so it is drawn once.
void LogGenerator::party(std::string& out) {
    std::string owner = memberId();
    emit(out, sjis(u8"＞MOV ") + owner);
    emit(out, sjis(u8" ☆ ＨＰ ") + owner + ":" + pick(m_subjects));
    unsigned number = 1;
    for (std::size_t n = 0, messages = 3 + below(10); n < messages; ++n) {
        std::string header =
            format("%03u  [04/%02d %02u:%02u]", number, m_day, static_cast<unsigned>(below(24)),
                   static_cast<unsigned>(below(60)));
        put(header, 23, memberId());
        // The test for number > 1 must come first: for the first message below(number - 1) would
        // divide by zero. For message 5 the reply goes to 1 to 4, which may be a number that was
        // skipped.
        put(header, 37,
            number > 1 && chance(60)
                ? format("Re:%03u ", static_cast<unsigned>(1 + below(number - 1))) +
                      pick(m_subjects)
                : pick(m_subjects));
        emit(out, header);
        for (std::size_t lines = 1 + below(8); lines > 0; --lines) emit(out, sentence());
        emit(out, "");
        number += chance(10) ? 2 : 1;
    }
}

void LogGenerator::billing(std::string& out, const std::string& id) {
    emit(out, u8"＞GO BILL");
    emit(out, u8"課金情報 (1:今月分  2:前月分  E:終了)");
    emit(out, id + sjis(u8"  様"));
    emit(out, u8"年/月   回数  時間 (分)     基本料金");
    emit(out, format("96/04     %2u      %3u         1,000", static_cast<unsigned>(below(30)),
                     static_cast<unsigned>(below(999))));
    emit(out, "");
}

// Writes visit by visit, so only one is held in memory. The file passes size by less than one
// visit, and size 0 gives an empty file. A failed close counts as a failed write.
bool writeGeneratedLog(std::string_view path, std::size_t size, std::uint64_t seed) {
    PosixFileSystem files;
    std::unique_ptr<FileWriter> writer = files.openWriter(path, WriteMode::Create);
    if (!writer) return false;
    LogGenerator generator(seed);
    for (std::size_t written = 0; written < size;) {
        std::string visit = generator.nextVisit();
        if (!writer->write(visit)) return false;
        written += visit.size();
    }
    return writer->close();
}

// Builds the whole log before opening the file, since withRandomLines needs it in one piece. That
// function only adds lines, so the result is still at least size bytes.
bool writeGeneratedLogWithRandomLines(std::string_view path, std::size_t size, std::uint64_t seed) {
    LogGenerator generator(seed);
    std::string log;
    while (log.size() < size) log += generator.nextVisit();
    PosixFileSystem files;
    std::unique_ptr<FileWriter> writer = files.openWriter(path, WriteMode::Create);
    return writer && writer->write(withRandomLines(log, static_cast<unsigned>(seed))) &&
           writer->close();
}

// Alternates 0 to 199 lines of the log with 0 to 29 added ones until the log is used up. Its own
// lines keep their order and bytes, and added lines may also follow the last one; an empty log
// stays empty.
std::string withRandomLines(std::string_view log, unsigned seed) {
    static const std::u8string_view shapes[] = {
        u8"よろしくお願いします。",
        u8"＞GO FSAMPLE",
        u8"＞MES 02",
        u8"- FSAMPLE  MES( 2):雑談室",
        u8"－会議室  3",
        u8"00012/00020 ABC01234  山田　太郎          質問です",
        u8"(02)  96/04/01 21:10      00005へのコメント",
        u8"next>",
        u8" \b",
        u8"ID (改行の",
        u8"＞OFF",
        u8"ｶﾞｲﾄﾞ",
        u8"  95/01/02    x",
        u8"---/ Sent ",
        u8"データ名：abc"};
    // The standard fixes the sequence of mt19937 but not that of its distributions, so plain
    // remainders keep the bytes the same across libraries.
    std::mt19937 random(seed);
    std::string out;
    for (std::size_t at = 0; at < log.size();) {
        for (unsigned own = random() % 200; own > 0 && at < log.size(); --own) {
            // Without a further line feed, find returns npos and the minimum falls back to the
            // last byte, so an unfinished last line is copied whole.
            std::size_t end = std::min(log.find('\n', at), log.size() - 1) + 1;
            out += log.substr(at, end - at);
            at = end;
        }
        for (unsigned added = random() % 30; added > 0; --added) {
            std::string line;
            switch (random() % 6) {
                case 0:
                    for (unsigned n = random() % 120; n > 0; --n)
                        line += static_cast<char>(random() % 256);
                    break;
                case 1:
                    line.assign(75 + random() % 15, 'x');
                    break;
                // Covers four of the six values, so about two thirds of the added lines have a
                // shape from the table.
                default:
                    line = sjis(shapes[random() % std::size(shapes)]);
            }
            // Random bytes may include line feeds; removing them keeps each added line a single
            // line. Carriage returns stay.
            std::erase(line, '\n');
            out += line + (random() % 5 ? "\r\n" : "\n");
        }
    }
    return out;
}

}  // namespace kelm::bench
