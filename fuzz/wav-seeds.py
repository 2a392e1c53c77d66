#!/usr/bin/env python3
"""wav-seeds.py DIR: writes the WAV check's seed inputs into DIR: one small
file of each encoding the decoder knows, and the hostile shapes the check
must read as the decoder does (two format chunks, a short format, a data
chunk that claims more than the file holds, chunks past the RIFF length)."""

import os
import struct
import sys


def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def riff(*chunks, length=None):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body) if length is None else length) + body


def fmt(tag, channels, rate, bits, block=None, extra=b""):
    block = block if block is not None else max(1, channels * bits // 8)
    return chunk(b"fmt ", struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits) + extra)


def data(n, fill=0x80):
    return chunk(b"data", bytes([fill]) * n)


GUID_TAIL = bytes([0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71])


def extensible(tag, channels, rate, bits, block=None):
    block = block if block is not None else channels * bits // 8
    ext = struct.pack("<HHI", 22, bits, 3) + struct.pack("<H", tag) + GUID_TAIL
    return chunk(b"fmt ", struct.pack("<HHIIHH", 0xFFFE, channels, rate, rate * block, block, bits) + ext)


def ms_adpcm(channels, rate, block):
    coeffs = [256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232]
    per_block = (block - 7 * channels) * 2 // channels + 2
    extra = struct.pack("<HHH", 4 + 28, per_block, 7) + struct.pack("<14h", *coeffs)
    return fmt(2, channels, rate, 4, block, extra)


def ima_adpcm(channels, rate, block):
    per_block = (block - 4 * channels) * 2 // channels + 1
    return fmt(0x11, channels, rate, 4, block, struct.pack("<HH", 2, per_block))


SEEDS = {
    "pcm8-mono": riff(fmt(1, 1, 8000, 8), data(400)),
    "pcm16-stereo": riff(fmt(1, 2, 44100, 16), data(800, 0)),
    "pcm24": riff(fmt(1, 1, 22050, 24), data(300, 0)),
    "pcm32": riff(fmt(1, 2, 48000, 32), data(400, 0)),
    "float32": riff(fmt(3, 1, 44100, 32, extra=struct.pack("<H", 0)), chunk(b"fact", struct.pack("<I", 100)), data(400, 0)),
    "alaw": riff(fmt(6, 1, 8000, 8, extra=struct.pack("<H", 0)), chunk(b"fact", struct.pack("<I", 200)), data(200, 0xD5)),
    "mulaw": riff(fmt(7, 2, 8000, 8, extra=struct.pack("<H", 0)), data(200, 0xFF)),
    "ms-adpcm": riff(ms_adpcm(1, 22050, 256), chunk(b"fact", struct.pack("<I", 500)), data(512, 0)),
    "ima-adpcm": riff(ima_adpcm(2, 22050, 512), data(1024, 0)),
    "extensible-pcm": riff(extensible(1, 2, 44100, 16), data(400, 0)),
    "extensible-ima": riff(extensible(0x11, 1, 22050, 4, 256), data(512, 0)),
    "list-before-data": riff(fmt(1, 1, 11025, 16), chunk(b"LIST", b"INFOISFT" + struct.pack("<I", 5) + b"test\0"), data(200, 0)),
    "riff-length-zero": riff(fmt(1, 1, 11025, 8), data(100), length=0),
    # The walk-around: the decoder takes the first format (8-bit mono at 1 Hz),
    # a check that read the last one saw a tiny sound.
    "two-fmt": riff(fmt(1, 1, 1, 8), fmt(1, 8, 192000, 16), data(200)),
    "fmt-under-16": riff(chunk(b"fmt ", struct.pack("<HHIIH", 1, 1, 8000, 8000, 1)), data(100)),
    "data-claims-more": riff(fmt(1, 1, 8000, 8), b"data" + struct.pack("<I", 0x40000000) + b"\x80" * 40),
    "data-past-riff-end": riff(fmt(1, 1, 8000, 8), data(100), length=4 + 24),
    "data-before-fmt": riff(data(100), fmt(1, 1, 8000, 8)),
    "odd-chunk-padding": riff(chunk(b"junk", b"abc"), fmt(1, 1, 8000, 8), data(101)),
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, body in SEEDS.items():
        with open(os.path.join(out, "seed-" + name + ".wav"), "wb") as f:
            f.write(body)


main()
