#!/usr/bin/env python3
"""Writes the committed seed inputs of the fuzz targets into fuzz/corpus/.

The input layouts are described at the top of each target's source.
Run it after changing a layout; the fuzzing itself never writes here.
"""
import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"
PAUSE = 0xFF  # the pause marker the key seeds use


def keys(utf8=True, report_due=False, lazy=False):
    return bytes([utf8 | report_due << 1 | lazy << 2, PAUSE])


KEY_SEEDS = {
    "arrows_csi": keys() + b"\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F\x1b[E",
    "ss3_keys_and_keypad": keys() + b"\x1bOA\x1bOD\x1bOP\x1bOS\x1bOM\x1bOj\x1bOy\x1bO5A",
    "numbered_and_modified": keys() + b"\x1b[2~\x1b[3~\x1b[5~\x1b[6~\x1b[11~\x1b[24~\x1b[1;5A\x1b[3;2~\x1b[1;2R\x1b[Z",
    "linux_console_and_rxvt": keys() + b"\x1b[[A\x1b[[E\x1b[2$\x1b[3^\x1b[5@\x1b[a\x1bOd\x1b\x1b[A\x1b\x1bOB",
    "cursor_report_due": keys(report_due=True) + b"\x1b[12;40Rq\x1b[1;1R\x1b[5;1R",
    "cursor_report_unasked": keys() + b"\x1b[24;80R\x1b[1;80Rz",
    "osc_dcs_strings": keys()
    + b"\x1b]0;title\x07a\x1b]11;rgb:0000/0000/0000\x1b\\b\x1bP1$r0m\x1b\\\x1b_apc\x1b\x1b[Ac",
    "mouse_focus_replies": keys() + b"\x1b[M !!\x1b[<0;10;5M\x1b[I\x1b[O\x1b[?1;2c\x1b[>41;3c\x1b[2;1ym",
    "utf8_letters": keys() + "árvíztűrő tükörfúrógép ÁÉŐŰ ß €".encode(),
    "utf8_broken": keys() + b"\xc3\xff\xc3A\xed\xa0\x80\xe0\x80\x80\xf4\x90\x80\x80\xf0\x9f\x98\x80\x80\xfe\xc3\xa1",
    "code_page_bytes": keys(utf8=False) + b"\xa0\x81\x82\x1b\xa0\x1b[\xa0 abc\x7f\x08\r\t",
    "pauses_after_partials": keys() + b"\x1b\xff\x1b[\xff\x1bO\xff\x1b\x1b\xff\xc3\xff\x1b[1;\xff\x1b]0;\xffx",
    "alt_keys_and_controls": keys() + b"\x1bx\x1b\r\x1b\x7f\x00\x01\x1a\r\n\t\x08 ~",
    "st_keys_and_mouse": keys() + b"\x1b[4h\x1b[4l\x1b[2J\x1b[J\x1b[K\x1b[2K\x1b[L\x1b[P\x1b[M\xff\x1b[M !!a\x1b[M\x1b[A",
    "reports_and_unknown_keys": keys(report_due=True)
    + b"\x1b[200~x\x1b[201~\x1b[8;24;80t\x1b[0n\x1b[4;2$y\x1b[27;5;97~\x1b[97;5u\x1bOz\x1b\x1b[3;4R",
    "latin2_letters": keys(utf8=False) + "árvíztűrő ÁŐŰ".encode("iso-8859-2") + b"\x1b\xe1\x9b",
    "queue_overflow": keys(lazy=True) + b"\x1b\x1bx" * 8 + b"\x1b[A" * 10 + b"abcdefghijklmnop",
}


def width(w):
    return struct.pack("<H", 0xFFFF if w is None else (w + 10) % 311)


def text(w, s):
    s = s.encode("cp852") if isinstance(s, str) else s
    return bytes([0]) + width(w) + bytes([len(s)]) + s


def integer(w, v):
    return bytes([1]) + width(w) + struct.pack("<i", v)


def char(w, c):
    return bytes([2]) + width(w) + bytes([c])


def boolean(w, v):
    return bytes([3]) + width(w) + bytes([v])


END_WRITE = bytes([4])
END_LINE = bytes([5])


def window(w, h, column, row):
    """A w x h window (w <= 200, h <= 60) with the cursor at column, row (-1 .. w+2, -1 .. h+2)."""
    return bytes([w - 1, h - 1, column + 1, row + 1])


STATEMENT_SEEDS = {
    "trace_line": window(80, 24, 1, 1) + text(0, "n,i:") + integer(0, 2) + char(0, ord(",")) + integer(0, 1) + END_LINE,
    "title_and_flags": window(80, 24, 1, 23)
    + text(47, "Kupac állapota")
    + END_LINE
    + text(0, "Elemszám:")
    + integer(0, 3)
    + text(0, ",  hibás-e:")
    + boolean(0, 2)
    + boolean(7, 0)
    + END_LINE,
    "integer_edges": window(40, 5, 1, 1)
    + integer(0, -(2**31))
    + integer(-5, -5)
    + integer(12, 2**31 - 1)
    + integer(0, 0)
    + END_WRITE,
    "control_bytes": window(10, 3, 9, 3)
    + text(0, b"a\x07b\x08\x08\x08c\r\nd\x1b[31m\x7f\x00\x01\x9b\x0c")
    + char(3, 0x1B)
    + END_LINE,
    "exact_width_lines": window(8, 3, 1, 3)
    + text(0, "12345678")
    + END_LINE
    + text(0, "1234567")
    + END_LINE
    + text(0, "x" * 20)
    + END_WRITE,
    "wide_fields_past_buffer": window(200, 60, 1, 1) + text(300, "ábc ü") * 16 + END_LINE,
    "negative_widths": window(30, 4, 29, 4) + text(-10, "abc") + text(None, "x") + char(3, ord("z")) + END_WRITE,
    "one_cell_window": window(1, 1, 3, 3) + text(0, "ab\r\n\x08") + END_LINE + END_WRITE,
    "line_feeds_at_bottom": window(20, 2, 5, 2) + text(0, "\n\n\nabc\n\x08\x08\x08\x08\x08\x08d") + END_LINE,
}


def main():
    for target, seeds in (("fuzz_key_input", KEY_SEEDS), ("fuzz_statement_output", STATEMENT_SEEDS)):
        folder = CORPUS / target
        folder.mkdir(parents=True, exist_ok=True)
        for name, data in seeds.items():
            (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
