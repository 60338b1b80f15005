"""Reads a DXF file with ezdxf and prints its code page and the plain text of every TEXT of
model space, special codes and "\\U+" escapes decoded, one per line.

usage: peer_texts.py <file.dxf> <out.txt>
"""
import sys

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

doc = ezdxf.readfile(sys.argv[1])
with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
    out.write("codepage\t%s\n" % doc.header.get("$DWGCODEPAGE", ""))
    for e in doc.modelspace():
        if e.dxftype() == "TEXT":
            out.write("text\t%s\n" % decode_dxf_unicode(e.plain_text()))
