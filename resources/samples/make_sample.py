#!/usr/bin/env python3
"""Writes sample.log: one evening's visit to NIFTY-Serve as a terminal captured it.

The service printed fixed byte columns, and the reader recognises its screens by them, so
every line is laid out in CP932 bytes (a full-width character takes two columns) and each
column the recognizer looks at is checked as the line is built.

    python3 make_sample.py            # writes sample.log beside this script
"""

import pathlib

ENCODING = "cp932"


def width(text):
    return len(text.encode(ENCODING))


def at(*fields):
    """A line from (column, text) pairs; each text starts exactly at its byte column."""
    out = ""
    for column, text in fields:
        if width(out) > column:
            raise ValueError(f"{out!r} runs past column {column}")
        out += " " * (column - width(out)) + text
    return out


def check(line, column, expected):
    data = line.encode(ENCODING)
    got = data[column:column + len(expected.encode(ENCODING))].decode(ENCODING, "replace")
    if got != expected:
        raise ValueError(f"column {column} of {line!r} holds {got!r}, not {expected!r}")
    return line


# Forum message, five-digit form: number/total, ID at 12, name, then the title.
def message(number, total, sender, name, title, room, date, time, comment_to=None, body=()):
    first = at((0, f"{number:05d}/{total:05d}"), (12, sender), (22, name), (42, title))
    for column, text in ((5, "/"), (11, " "), (20, "  ")):
        check(first, column, text)
    second = at((0, f"({room:02d})"), (6, date), (15, time))
    if comment_to:
        second = at((0, second), (35, f"{comment_to:05d}へのコメント"))
    return [first, second, *body, ""]


# The room prompt printed before the first message read in a room.
def room_prompt(forum, room, name):
    return check(at((0, f"- {forum}  MES({room:2d}):{name}")), 0, "- ")


# One line of the forum's room list: number, name, unread count, read/total.
def room_line(number, name, unread, read, total, note):
    line = at((0, f"{number:2d}"), (3, name), (11, f"({unread:4d})"), (18, f"{read:04d}"),
              (22, f"/{total:04d}"), (28, note))
    for column, text in ((2, " "), (11, "("), (16, ")"), (22, "/")):
        check(line, column, text)
    return line


# One line of the library's room list.
def library_room_line(number, name, files, date, note):
    line = at((0, f"{number:4d}"), (5, name), (12, f"({files:4d})"), (20, date), (30, note))
    for column, text in ((4, " "), (12, "("), (17, ")"), (22, "/")):
        check(line, column, text)
    return line


# A library entry: number, date, size in bytes, uploader, file name and title.
def library_entry(number, date, size, sender, file_name, title):
    line = at((0, f"{number:4d}"), (6, date), (16, f"{size:7d}"), (23, "Bytes"), (30, sender),
              (40, file_name), (54, title))
    for column, text in ((4, "  "), (23, "Byt")):
        check(line, column, text)
    return line


# A mail as RA prints it: number, sender's name, ID at 22, date, then the subject line.
def mail(number, name, sender, date, time, subject, body):
    header = at((0, f"{number:2d}"), (3, name), (22, sender), (32, date), (38, time))
    for column, text in ((34, "/"), (40, ":")):
        check(header, column, text)
    return [header, "   " + subject, *body, ""]


# A party (ＨＰ) message: number, date and time in brackets, ID at 23, title at 37.
def party_message(number, date, time, sender, title, body):
    header = at((0, f"{number:03d}"), (5, f"[{date} {time}]"), (23, sender), (37, title))
    for column, text in ((3, "  ["), (8, "/")):
        check(header, column, text)
    return [header, *body, ""]


FORUM = "FSAMPLE"

LINES = [
    "ATDT 0120-xx-xxxx",
    "CONNECT 9600",
    "",
    " Enter User ID  >ABC01234",
    " Password       >",
    "",
    "Welcome to NIFTY-Serve",
    "前回LOG OUT 96/03/31 23:12",
    "",
    "NIFTY-Serve     TOP",
    " 1 フォーラム      2 電子メール    3 ホームパーティ  4 課金情報",
    "",
    "＞GO FSAMPLE",
    "",
    f"ＰＣサンプル工房フォーラム        {FORUM}",
    "1:お知らせ  2:会議室  3:データライブラリ  4:掲示板  E:終了",
    "＞MES",
    "番号　発言 (未読)  既読/総数  会議室名",
    room_line(1, "ご挨拶", 0, 10, 10, "はじめての方はこちらへ"),
    room_line(2, "質問室", 3, 42, 45, "パソコンの質問と回答"),
    room_line(3, "雑談室", 2, 118, 120, "何でもどうぞ"),
    "＞MES 02",
    room_prompt(FORUM, 2, "質問室"),
    *message(43, 45, "ABC01234", "山田　太郎", "プリンタが動きません", 2, "96/04/01", "21:35",
             body=["新しいプリンタをつないだのですが、印刷を始めると",
                   "何も出てこないまま止まってしまいます。",
                   "ドライバは付属のディスクから入れました。どなたか",
                   "お知恵を貸してください。"]),
    *message(44, 45, "DEF05678", "鈴木　花子", "Re:プリンタが動きません", 2, "96/04/01",
             "22:10", comment_to=43,
             body=["＞何も出てこないまま止まってしまいます。",
                   "ケーブルの向きとプリンタ側の設定を確かめてみてください。",
                   "私の場合はポートの設定が違っていました。"]),
    *message(45, 45, "ABC01234", "山田　太郎", "Re^2:プリンタが動きません", 2, "96/04/01",
             "22:31", comment_to=44,
             body=["ポートの設定を直したら印刷できました。",
                   "ありがとうございました。"]),
    "＞MES 03",
    room_prompt(FORUM, 3, "雑談室"),
    *message(117, 120, "GHI09012", "佐藤　一郎", "桜の便り", 3, "96/04/01", "18:02",
             body=["近所の公園の桜が咲き始めました。", "週末には満開になりそうです。"]),
    *message(119, 120, "DEF05678", "鈴木　花子", "Re:桜の便り", 3, "96/04/01", "20:47",
             comment_to=117,
             body=["こちらはまだつぼみです。", "来週あたりでしょうか。"]),
    *message(120, 120, "JKL03456", "高橋　次郎", "Re:桜の便り", 3, "96/04/01", "21:15",
             comment_to=117,
             body=["お花見オフをやりませんか。"]),
    "＞LIB",
    "番号　総数　登録日　　　ライブラリ名",
    library_room_line(1, "ツール", 12, "96/04/01", "プリンタ関連ツール"),
    library_room_line(2, "資料", 5, "96/03/20", "フォーラムの資料"),
    "＞LIB 01",
    f"- {FORUM}  LIB( 1):ツール",
    library_entry(1, "96/03/30", 12345, "ABC01234", "PRNTOOL.LZH", "プリンタ設定ツール"),
    library_entry(2, "96/04/01", 3210, "DEF05678", "PORTCHK.LZH", "ポート確認"),
    "",
    "＞MAIL",
    "電子メール（1:受信  2:送信  3:受信簿  E:終了）",
    "MAIL>RA",
    *mail(1, "鈴木　花子", "DEF05678", "04/01", "19:02", "オフ会のご案内",
          ["来週土曜日にお花見オフを予定しています。",
           "参加される方はメールでお知らせください。"]),
    *mail(2, "ＮＩＦＴＹ事務局", "NIF00000", "04/01", "20:15", "サービス時間のお知らせ",
          ["4月7日の深夜は保守のためサービスを休止します。"]),
    "＞MOV ABC01234",
    " ☆ ＨＰ ABC01234:週末キャンプの会",
    *party_message(1, "04/01", "21:30", "ABC01234", "春のキャンプ計画",
                   ["今年もキャンプに行きましょう。", "行き先の希望をどうぞ。"]),
    *party_message(2, "04/01", "22:05", "DEF05678", "Re:001 参加します",
                   ["湖のそばがいいです。"]),
    *party_message(4, "04/01", "22:40", "GHI09012", "Re:002 車を出せます",
                   ["四人まで乗れます。"]),
    "＞GO BILL",
    "課金情報 (1:今月分  2:前月分  E:終了)",
    "ABC01234  山田　太郎  様",
    "年/月   回数  時間 (分)     基本料金",
    "96/04      3      185         1,000",
    "",
    "＞OFF",
    "        LOG IN  96/04/01 21:00    LOG OUT 96/04/01 22:58",
    "ご利用ありがとうございました。",
]


def main():
    text = "".join(line + "\r\n" for line in LINES)
    path = pathlib.Path(__file__).with_name("sample.log")
    path.write_bytes(text.encode(ENCODING))


if __name__ == "__main__":
    main()
