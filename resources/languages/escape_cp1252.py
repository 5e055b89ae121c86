#!/usr/bin/env python3
"""Converts language files between the form the resource scripts read and
an editable UTF-8 draft.

The scripts read plain ASCII in which every other character is the octal
escape of its Windows-1252 byte (\\347 for c with cedilla). Escaping fails on
a character that Windows-1252 cannot hold.

    python3 resources/languages/escape_cp1252.py < draft.h > resources/languages/italian.h
    python3 resources/languages/escape_cp1252.py --decode < resources/languages/italian.h > draft.h
"""
import re
import sys


def escape(text):
    out = []
    for ch in text:
        if ord(ch) < 128:
            out.append(ch)
        else:
            byte = ch.encode("cp1252")  # raises for characters outside the code page
            out.append("\\%03o" % byte[0])
    return "".join(out)


def decode(text):
    # Only three-digit escapes of bytes 128 to 255 are this tool's own; \n
    # and the like stay as they are.
    return re.sub(r"\\([23][0-7][0-7])", lambda m: bytes([int(m.group(1), 8)]).decode("cp1252"), text)


if __name__ == "__main__":
    data = sys.stdin.read()
    sys.stdout.write(decode(data) if "--decode" in sys.argv[1:] else escape(data))
