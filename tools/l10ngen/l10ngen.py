#!/usr/bin/env python3
"""Generates the catalogue's C++ accessors and tables from its domain files.

    l10ngen.py --out DIR [--include-dir l10n/generated] [--root L10n]
               [--text-function ::L10n::detail::text] [--support-header H] FILE.json...

Writes DIR/<Domain>.h and DIR/<Domain>.cpp for every domain file and
DIR/BuiltInCatalogue.cpp for the engine; a file whose content is unchanged is
left alone, so that an edit to one domain recompiles only that domain.
"""

import argparse
import os
import sys

# Keep the source folder free of byte-code caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cpp  # noqa: E402
from catalogue import CatalogueError, read_catalogue  # noqa: E402


def write_if_changed(path, text):
    data = text.encode("utf-8")
    try:
        with open(path, "rb") as stream:
            if stream.read() == data:
                return False
    except OSError:
        pass
    temporary = path + ".tmp"
    with open(temporary, "wb") as stream:
        stream.write(data)
    os.replace(temporary, path)
    return True


def generate(paths, out_dir, options):
    """Returns {file name: content} for the given domain files."""
    domains = read_catalogue(paths)
    files = {}
    for domain in domains:
        tree = cpp.build_tree(domain, options.root)
        stem = cpp.file_stem(domain.name)
        if stem + ".cpp" == cpp.INDEX_SOURCE:
            raise CatalogueError(f"{domain.path}: the domain name is taken by the generated index")
        files[stem + ".h"] = cpp.header(domain, tree, options)
        files[stem + ".cpp"] = cpp.source(domain, tree, options)
    files[cpp.INDEX_SOURCE] = cpp.index_source(domains, options)
    return files


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--include-dir", default="l10n/generated")
    parser.add_argument("--root", default="L10n")
    parser.add_argument("--text-function", default="::L10n::detail::text")
    parser.add_argument("--support-header")
    parser.add_argument("inputs", nargs="*")
    args = parser.parse_args(argv)
    options = cpp.Options(args.root, args.include_dir, args.text_function, args.support_header)
    try:
        files = generate(args.inputs, args.out, options)
    except CatalogueError as error:
        print(f"l10ngen: {error}", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    for name, text in files.items():
        write_if_changed(os.path.join(args.out, name), text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
