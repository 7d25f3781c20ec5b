#!/usr/bin/env python3
"""Turns a 24-bit uncompressed BMP (the Win32 tests' screenshots) into a PNG,
with nothing but the standard library: bmp-a-png.py <in.bmp> <out.png>."""
import struct
import sys
import zlib

datos = open(sys.argv[1], "rb").read()
inicio = struct.unpack_from("<I", datos, 10)[0]
ancho, alto = struct.unpack_from("<ii", datos, 18)
fila = (ancho * 3 + 3) & ~3
filas = []
for y in range(abs(alto)):
    origen = (abs(alto) - 1 - y) if alto > 0 else y  # bottom-up unless negative
    bgr = datos[inicio + origen * fila: inicio + origen * fila + ancho * 3]
    rgb = bytearray(len(bgr))
    rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
    filas.append(b"\x00" + bytes(rgb))


def trozo(tipo, contenido):
    return (struct.pack(">I", len(contenido)) + tipo + contenido +
            struct.pack(">I", zlib.crc32(tipo + contenido) & 0xFFFFFFFF))


png = (b"\x89PNG\r\n\x1a\n" +
       trozo(b"IHDR", struct.pack(">IIBBBBB", ancho, abs(alto), 8, 2, 0, 0, 0)) +
       trozo(b"IDAT", zlib.compress(b"".join(filas), 9)) + trozo(b"IEND", b""))
open(sys.argv[2], "wb").write(png)
