#!/usr/bin/env python3
"""Turns a language file written in UTF-8 into the form the resource scripts
read: plain ASCII, every other character as the octal escape of its
Windows-1252 byte (\\347 for c with cedilla). Fails on a character that
Windows-1252 cannot hold.

    python3 resources/languages/escape_cp1252.py < draft.h > resources/languages/italian.h
"""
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


if __name__ == "__main__":
    sys.stdout.write(escape(sys.stdin.read()))
