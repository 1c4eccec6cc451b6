#!/usr/bin/env python3
"""Writes a tiny llama-architecture GGUF model with random weights.

Usage: make_test_model.py OUT.gguf [--layers N] [--embd N] [--seed N]

The vocabulary is small: the control tokens of a chat-markup template, one
token for every byte, and a few common letters and words. The rows of the
output layer that belong to control tokens are zero, so that random weights
(whose other logits are almost surely above zero somewhere) practically never
end a generation early. The file is written with the GGUF writer of the
llama.cpp sources the program builds with (pass their gguf-py folder on
PYTHONPATH).
"""

import argparse

import numpy as np

import gguf

CHAT_TEMPLATE = (
    "{% for message in messages %}"
    "{{ '<|im_start|>' + message['role'] + '\n' + message['content'] + '<|im_end|>' + '\n' }}"
    "{% endfor %}"
    "{% if add_generation_prompt %}{{ '<|im_start|>assistant\n' }}{% endif %}"
)

CONTROL = ["<unk>", "<s>", "</s>", "<|im_start|>", "<|im_end|>"]
WORDS = ["\u2581", "\u2581the", "\u2581a", "er", "in", "on", "at", "en", "an", "\u2581task",
         "\u2581reply", "\u2581value", "\u2581null", "{", "}", "\"", ":", ",", "[", "]"]


def vocabulary():
    tokens, scores, types = [], [], []
    for text in CONTROL:
        tokens.append(text)
        scores.append(0.0)
        types.append(gguf.TokenType.UNKNOWN if text == "<unk>" else gguf.TokenType.CONTROL)
    for byte in range(256):
        tokens.append(f"<0x{byte:02X}>")
        scores.append(0.0)
        types.append(gguf.TokenType.BYTE)
    for rank, text in enumerate(WORDS):
        tokens.append(text)
        scores.append(-float(rank))
        types.append(gguf.TokenType.NORMAL)
    return tokens, scores, types


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--layers", type=int, default=2)
    parser.add_argument("--embd", type=int, default=64)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()

    rng = np.random.default_rng(args.seed)
    tokens, scores, types = vocabulary()
    n_vocab, n_embd, n_head = len(tokens), args.embd, 4
    n_ff = n_embd * 2

    writer = gguf.GGUFWriter(args.out, "llama")
    writer.add_name("zazor-test-model")
    writer.add_context_length(4096)
    writer.add_embedding_length(n_embd)
    writer.add_block_count(args.layers)
    writer.add_feed_forward_length(n_ff)
    writer.add_head_count(n_head)
    writer.add_head_count_kv(n_head)
    writer.add_rope_dimension_count(n_embd // n_head)
    writer.add_layer_norm_rms_eps(1e-5)
    writer.add_vocab_size(n_vocab)
    writer.add_file_type(gguf.LlamaFileType.ALL_F32)

    writer.add_tokenizer_model("llama")
    writer.add_token_list(tokens)
    writer.add_token_scores(scores)
    writer.add_token_types(types)
    writer.add_unk_token_id(0)
    writer.add_bos_token_id(1)
    writer.add_eos_token_id(4)
    writer.add_add_bos_token(True)
    writer.add_add_eos_token(False)
    writer.add_add_space_prefix(False)
    writer.add_chat_template(CHAT_TEMPLATE)

    def weights(*shape):
        return (rng.standard_normal(shape) * 0.2).astype(np.float32)

    output = weights(n_vocab, n_embd)
    output[: len(CONTROL)] = 0.0
    writer.add_tensor("token_embd.weight", weights(n_vocab, n_embd))
    writer.add_tensor("output_norm.weight", np.ones(n_embd, dtype=np.float32))
    writer.add_tensor("output.weight", output)
    for layer in range(args.layers):
        block = f"blk.{layer}"
        writer.add_tensor(f"{block}.attn_norm.weight", np.ones(n_embd, dtype=np.float32))
        for name in ("attn_q", "attn_k", "attn_v", "attn_output"):
            writer.add_tensor(f"{block}.{name}.weight", weights(n_embd, n_embd))
        writer.add_tensor(f"{block}.ffn_norm.weight", np.ones(n_embd, dtype=np.float32))
        writer.add_tensor(f"{block}.ffn_gate.weight", weights(n_ff, n_embd))
        writer.add_tensor(f"{block}.ffn_up.weight", weights(n_ff, n_embd))
        writer.add_tensor(f"{block}.ffn_down.weight", weights(n_embd, n_ff))

    writer.write_header_to_file()
    writer.write_kv_data_to_file()
    writer.write_tensors_to_file()
    writer.close()


if __name__ == "__main__":
    main()
