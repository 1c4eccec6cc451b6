#!/usr/bin/env python3
"""Writes a tiny multilingual whisper model in ggml form with random weights.

Usage: make_whisper_model.py OUT.bin [--state N] [--layers N] [--seed N]

The file has the layout whisper.cpp reads: the magic, the hyperparameters, a
mel filter bank, a vocabulary and every tensor of the encoder and the
decoder, by name, in half precision where the real files keep it. The
vocabulary size is that of the multilingual models, so that the language
tokens exist; its words are short made-up syllables in Latin and Cyrillic
letters. Audio of 30 seconds makes 1500 encoder positions, as in every
real model; only the widths and the number of layers are small.
"""

import argparse
import struct

import numpy as np

MAGIC = 0x67676D6C
N_VOCAB = 51865
N_WORDS = 50257
N_AUDIO_CTX = 1500
N_TEXT_CTX = 448
N_MELS = 80
N_FFT = 201
SAMPLE_RATE = 16000
F32, F16 = 0, 1


def mel_filters():
    """Triangular filters on the mel scale over the 201 bins of a 400-point FFT."""
    def mel(hz):
        return 2595.0 * np.log10(1.0 + hz / 700.0)

    def hz(m):
        return 700.0 * (10.0 ** (m / 2595.0) - 1.0)

    bins = np.linspace(0, SAMPLE_RATE / 2, N_FFT)
    edges = hz(np.linspace(mel(0.0), mel(SAMPLE_RATE / 2), N_MELS + 2))
    filters = np.zeros((N_MELS, N_FFT), dtype=np.float32)
    for i in range(N_MELS):
        low, mid, high = edges[i], edges[i + 1], edges[i + 2]
        rise = (bins - low) / (mid - low)
        fall = (high - bins) / (high - mid)
        filters[i] = np.maximum(0.0, np.minimum(rise, fall)) * 2.0 / (high - low)
    return filters


def words(rng):
    """The byte tokens, then syllables of two or three letters."""
    letters = list("aeioubdklmnrst") + list("аеиоубдклмнрст")
    out = [bytes([b]) for b in range(256)]
    while len(out) < N_WORDS:
        n = int(rng.integers(2, 4))
        text = "".join(rng.choice(letters, n))
        out.append((" " + text if rng.random() < 0.5 else text).encode("utf-8"))
    return out


def tensors(rng, state, layers):
    """Name, ggml shape (fastest first) and type of every tensor."""
    def block(prefix, cross):
        parts = [
            ("mlp_ln.weight", [state], F32), ("mlp_ln.bias", [state], F32),
            ("mlp.0.weight", [state, 4 * state], F16), ("mlp.0.bias", [4 * state], F32),
            ("mlp.2.weight", [4 * state, state], F16), ("mlp.2.bias", [state], F32),
            ("attn_ln.weight", [state], F32), ("attn_ln.bias", [state], F32),
            ("attn.query.weight", [state, state], F16), ("attn.query.bias", [state], F32),
            ("attn.key.weight", [state, state], F16),
            ("attn.value.weight", [state, state], F16), ("attn.value.bias", [state], F32),
            ("attn.out.weight", [state, state], F16), ("attn.out.bias", [state], F32),
        ]
        if cross:
            parts += [
                ("cross_attn_ln.weight", [state], F32), ("cross_attn_ln.bias", [state], F32),
                ("cross_attn.query.weight", [state, state], F16), ("cross_attn.query.bias", [state], F32),
                ("cross_attn.key.weight", [state, state], F16),
                ("cross_attn.value.weight", [state, state], F16), ("cross_attn.value.bias", [state], F32),
                ("cross_attn.out.weight", [state, state], F16), ("cross_attn.out.bias", [state], F32),
            ]
        return [(prefix + name, shape, kind) for name, shape, kind in parts]

    out = [
        ("encoder.positional_embedding", [state, N_AUDIO_CTX], F32),
        ("encoder.conv1.weight", [3, N_MELS, state], F16), ("encoder.conv1.bias", [1, state], F32),
        ("encoder.conv2.weight", [3, state, state], F16), ("encoder.conv2.bias", [1, state], F32),
        ("encoder.ln_post.weight", [state], F32), ("encoder.ln_post.bias", [state], F32),
    ]
    for i in range(layers):
        out += block(f"encoder.blocks.{i}.", False)
    out += [
        ("decoder.positional_embedding", [state, N_TEXT_CTX], F32),
        ("decoder.token_embedding.weight", [state, N_VOCAB], F16),
        ("decoder.ln.weight", [state], F32), ("decoder.ln.bias", [state], F32),
    ]
    for i in range(layers):
        out += block(f"decoder.blocks.{i}.", True)
    return out


def values(rng, name, shape, state):
    # Layer norms start as the identity, so that activations keep their scale.
    if name.endswith("ln.weight") or name.endswith("ln_post.weight") or name.endswith("_ln.weight"):
        return np.ones(shape[::-1], dtype=np.float32)
    scale = 1.0 / np.sqrt(shape[0]) if len(shape) > 1 else 0.02
    return rng.normal(0.0, scale, size=shape[::-1]).astype(np.float32)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--state", type=int, default=64)
    parser.add_argument("--heads", type=int, default=2)
    parser.add_argument("--layers", type=int, default=1)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()

    rng = np.random.default_rng(args.seed)
    state, heads, layers = args.state, args.heads, args.layers
    with open(args.out, "wb") as out:
        out.write(struct.pack("<I", MAGIC))
        out.write(struct.pack("<11i", N_VOCAB, N_AUDIO_CTX, state, heads, layers,
                              N_TEXT_CTX, state, heads, layers, N_MELS, F16))
        out.write(struct.pack("<2i", N_MELS, N_FFT))
        out.write(mel_filters().tobytes())
        vocabulary = words(rng)
        out.write(struct.pack("<i", len(vocabulary)))
        for word in vocabulary:
            out.write(struct.pack("<I", len(word)))
            out.write(word)
        for name, shape, kind in tensors(rng, state, layers):
            data = values(rng, name, shape, state)
            encoded = name.encode("ascii")
            out.write(struct.pack("<3i", len(shape), len(encoded), kind))
            out.write(struct.pack(f"<{len(shape)}i", *shape))
            out.write(encoded)
            out.write((data.astype(np.float16) if kind == F16 else data).tobytes())


if __name__ == "__main__":
    main()
