"""Writes the C++ accessors and constant tables of the catalogue.

Each domain gets a header with its namespaces and accessor declarations and a
source with the accessor bodies and the domain's texts as constant data, so
that a screen includes only its own domain and the bodies compile once. One
more source lists the domains for the engine's tables.
"""

import json
import unicodedata

from catalogue import CatalogueError, upper_first

# Words that cannot name a C++ function, field or namespace: the keywords and
# alternative tokens, Qt's keyword macros, and macros that system headers of
# the platforms we build on define (glibc's major/minor, the assertion macros
# of macOS, the Windows headers' usual suspects).
RESERVED = frozenset("""
    alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
    char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
    co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
    extern false float for friend goto if import inline int long module mutable namespace new
    noexcept not not_eq nullptr operator or or_eq private protected public register
    reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
    switch template this thread_local throw true try typedef typeid typename union unsigned using
    virtual void volatile wchar_t while xor xor_eq final override
    signals slots emit foreach forever Q_SIGNALS Q_SLOTS Q_EMIT Q_FOREACH Q_FOREVER
    major minor makedev unix linux i386 errno stdin stdout stderr assert
    check verify require nil Nil YES NO DEBUG NDEBUG TRUE FALSE NULL EOF
    min max small near far interface DELETE ERROR IN OUT OPTIONAL DOMAIN OVERFLOW UNDERFLOW
""".split())

# Names the engine itself uses directly under L10n.
ENGINE_NAMES = frozenset("""
    Argument Arguments TextValue Count PlainInteger Table Bundled Overrides detail
""".split())

INDEX_SOURCE = "BuiltInCatalogue.cpp"


def identifier(name):
    """The C++ spelling of a member, field or namespace name."""
    return name + "_" if name in RESERVED else name


def file_stem(domain_name):
    return upper_first(domain_name)


def _utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def _escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\t":
            out.append("\\t")
        elif ch == "\r":
            out.append("\\r")
        elif code < 0x20 or code == 0x7F:
            out.append(f"\\{code:03o}")
        elif unicodedata.category(ch)[0] == "C" or ch in "\u2028\u2029":
            # Invisible and bidirectional controls would confuse readers and
            # the compiler's warnings; spell them out.
            out.append(f"\\u{code:04X}" if code <= 0xFFFF else f"\\U{code:08X}")
        else:
            out.append(ch)
    return "".join(out)


def literal(text):
    return f'u"{_escape(text)}"'


def view(text):
    """A QStringView initialiser over a literal; {} for a missing text."""
    if text is None:
        return "{}"
    return f"{{{literal(text)}, {_utf16_length(text)}}}"


def _comment(text):
    return "// " + json.dumps(text, ensure_ascii=False)


class Member:
    def __init__(self, key):
        self.key = key
        self.name = key.segments[-1]
        self.cpp = identifier(self.name)
        self.args_type = identifier(upper_first(self.name) + "Args") if len(key.params) >= 2 else None


class Namespace:
    def __init__(self, segment, path):
        self.segment = segment
        self.cpp = identifier(upper_first(segment))
        self.path = path
        self.children = {}
        self.members = []

    def child(self, segment):
        if segment not in self.children:
            self.children[segment] = Namespace(segment, f"{self.path}.{segment}")
        return self.children[segment]

    def check_names(self, where):
        seen = {}

        def claim(name, what):
            if name in seen:
                raise CatalogueError(f"{where}: in {self.path}, {what} and {seen[name]} are both "
                                     f"written {name!r} in C++")
            seen[name] = what

        for child in self.children.values():
            claim(child.cpp, f"the group {child.path!r}")
        for member in self.members:
            claim(member.cpp, f"the key {member.key.key!r}")
            if member.args_type:
                claim(member.args_type, f"the arguments of {member.key.key!r}")
        for child in self.children.values():
            child.check_names(where)


def build_tree(domain, root):
    top = Namespace(domain.name, domain.name)
    if top.cpp in ENGINE_NAMES and root == "L10n":
        raise CatalogueError(f"{domain.path}: the domain namespace {top.cpp} is taken by the engine")
    for key in domain.keys:
        node = top
        for segment in key.segments[1:-1]:
            node = node.child(segment)
        node.members.append(Member(key))
    top.check_names(domain.path)
    return top


class Options:
    def __init__(self, root="L10n", include_dir="l10n/generated", text_function="::L10n::detail::text",
                 support_header=None):
        self.root = root
        self.include_dir = include_dir
        self.text_function = text_function
        self.support_header = support_header


def _param_cpp(param):
    return identifier(param.name)


def _declaration(member):
    params = member.key.params
    if not params:
        return f"QString {member.cpp}();"
    if len(params) == 1:
        param = params[0]
        if param.kind == "number":
            return f"QString {member.cpp}(qint64 {_param_cpp(param)});"
        return f"QString {member.cpp}(const ::L10n::TextValue& {_param_cpp(param)});"
    return f"QString {member.cpp}(const {member.args_type}& args);"


def _header_members(node, out, indent):
    pad = "    " * indent
    for member in node.members:
        out.append(pad + _comment(member.key.texts["en"]))
        if member.args_type:
            out.append(f"{pad}struct {member.args_type}")
            out.append(pad + "{")
            for param in member.key.params:
                field_type = "::L10n::Count" if param.kind == "number" else "::L10n::TextValue"
                out.append(f"{pad}    {field_type} {_param_cpp(param)};")
            out.append(pad + "};")
        out.append(pad + _declaration(member))
    for child in node.children.values():
        out.append("")
        out.append(f"{pad}namespace {child.cpp} {{")
        _header_members(child, out, indent)
        out.append(f"{pad}}} // namespace {child.cpp}")


def header(domain, tree, options):
    out = [
        f"// Generated by tools/l10ngen from {domain.name}.json. Do not edit.",
        "#pragma once",
        "",
        '#include "l10n/engine/Count.h"',
        '#include "l10n/engine/TextValue.h"',
        "",
        "#include <QtCore/QString>",
        "",
        f"namespace {options.root}::{tree.cpp} {{",
        "",
    ]
    _header_members(tree, out, 0)
    out += ["", f"}} // namespace {options.root}::{tree.cpp}", ""]
    return "\n".join(out)


def _argument_list(member):
    params = member.key.params
    if len(params) == 1:
        param = params[0]
        value = (f"::L10n::Argument::number({_param_cpp(param)})" if param.kind == "number"
                 else f"{_param_cpp(param)}.argument()")
        return f"{{{{{literal(param.name)}, {value}}}}}"
    items = ", ".join(f"{{{literal(p.name)}, args.{_param_cpp(p)}.argument()}}" for p in params)
    return f"{{{items}}}"


def _bodies(node, out, options):
    for member in node.members:
        signature = _declaration(member)[:-1]
        call = f"{options.text_function}({literal(member.key.key)}"
        if member.key.params:
            call += ", " + _argument_list(member)
        out += [signature, "{", f"    return {call});", "}", ""]
    for child in node.children.values():
        out.append(f"namespace {child.cpp} {{")
        out.append("")
        _bodies(child, out, options)
        out.append(f"}} // namespace {child.cpp}")
        out.append("")


def data_namespace(domain):
    return f"catalogue_{domain.name}"


def domain_symbol(domain):
    return f"catalogueDomain_{domain.name}"


def source(domain, tree, options):
    if not domain.keys:
        raise CatalogueError(f"{domain.path}: the domain has no keys")
    stem = file_stem(domain.name)
    out = [
        f"// Generated by tools/l10ngen from {domain.name}.json. Do not edit.",
        f'#include "{options.include_dir}/{stem}.h"',
        "",
        '#include "l10n/engine/AccessorSupport.h"',
        '#include "l10n/engine/Catalogue.h"',
    ]
    if options.support_header:
        out.append(f'#include "{options.support_header}"')
    out += ["", f"namespace {options.root}::{tree.cpp} {{", ""]
    _bodies(tree, out, options)
    out += [f"}} // namespace {options.root}::{tree.cpp}", ""]
    out += [f"namespace {options.root}::detail {{", "", f"namespace {data_namespace(domain)} {{", ""]
    out.append("constexpr ::L10n::detail::Catalogue::Entry entries[] = {")
    for key in domain.keys:
        fields = [view(key.key)] + [view(key.texts.get(language)) for language in ("en", "kk", "ru")]
        out.append(f"    {{{', '.join(fields)}}},")
    out += ["};", "", f"}} // namespace {data_namespace(domain)}", ""]
    symbol = domain_symbol(domain)
    out += [
        f"extern const ::L10n::detail::Catalogue::Domain {symbol};",
        f"constinit const ::L10n::detail::Catalogue::Domain {symbol}{{",
        f"    {view(domain.name)}, {data_namespace(domain)}::entries, {len(domain.keys)}}};",
        "",
        f"}} // namespace {options.root}::detail",
        "",
    ]
    return "\n".join(out)


def index_source(domains, options):
    out = [
        "// Generated by tools/l10ngen. Do not edit.",
        '#include "l10n/engine/Catalogue.h"',
        "",
        f"namespace {options.root}::detail {{",
        "",
    ]
    for domain in domains:
        out.append(f"extern const ::L10n::detail::Catalogue::Domain {domain_symbol(domain)};")
    out += ["", "extern const ::L10n::detail::Catalogue builtInCatalogue;"]
    if domains:
        out += ["", "constexpr const ::L10n::detail::Catalogue::Domain* builtInCatalogueDomains[] = {"]
        out += [f"    &{domain_symbol(domain)}," for domain in domains]
        out += ["};", "",
                "constinit const ::L10n::detail::Catalogue builtInCatalogue{",
                f"    builtInCatalogueDomains, {len(domains)}}};"]
    else:
        out += ["constinit const ::L10n::detail::Catalogue builtInCatalogue{nullptr, 0};"]
    out += ["", f"}} // namespace {options.root}::detail", ""]
    return "\n".join(out)
