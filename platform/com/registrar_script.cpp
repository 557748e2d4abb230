// SPDX-License-Identifier: MIT
#include "platform/com/registrar_script.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

struct Token {
    enum class Kind { Word, Quoted, Open, Close, Equals, End };
    Kind kind = Kind::End;
    std::string text;
    int line = 0;

    bool isWord(std::string_view word) const { return kind == Kind::Word && sameWord(text, word); }
    bool isName() const { return kind == Kind::Word || kind == Kind::Quoted; }
};

class Parser {
public:
    Parser(std::string_view text, const Replacements& replacements)
        : text_(text), replacements_(replacements) {}

    std::optional<RegistrarScript> parse(std::string* error) {
        RegistrarScript script;
        bool ok = parseScript(script);
        if (!ok) {
            if (error) *error = "line " + std::to_string(errorLine_) + ": " + message_;
            return std::nullopt;
        }
        return script;
    }

private:
    bool fail(int line, std::string message) {
        if (message_.empty()) {
            errorLine_ = line;
            message_ = std::move(message);
        }
        return false;
    }

    bool expand(std::string_view raw, int line, std::string& out) {
        out.clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '%') {
                out += raw[i];
                continue;
            }
            size_t end = raw.find('%', i + 1);
            if (end == std::string_view::npos) return fail(line, "a '%' without its closing '%'");
            std::string name(raw.substr(i + 1, end - i - 1));
            if (name.empty()) {
                out += '%';
            } else {
                auto found = replacements_.find(name);
                if (found == replacements_.end()) return fail(line, "unknown replacement %" + name + "%");
                out += found->second;
            }
            i = end;
        }
        return true;
    }

    bool read(Token& token) {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
        token = Token{};
        token.line = line_;
        if (pos_ == text_.size()) return true;

        std::string raw;
        if (text_[pos_] == '\'') {
            for (++pos_;; ++pos_) {
                if (pos_ == text_.size()) return fail(token.line, "a quoted text without its closing quote");
                char c = text_[pos_];
                if (c == '\'') {
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                        raw += '\'';
                        ++pos_;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                if (c == '\n') ++line_;
                raw += c;
            }
            token.kind = Token::Kind::Quoted;
            return expand(raw, token.line, token.text);
        }
        while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) raw += text_[pos_++];
        if (raw == "{") {
            token.kind = Token::Kind::Open;
        } else if (raw == "}") {
            token.kind = Token::Kind::Close;
        } else if (raw == "=") {
            token.kind = Token::Kind::Equals;
        } else {
            token.kind = Token::Kind::Word;
            return expand(raw, token.line, token.text);
        }
        token.text = raw;
        return true;
    }

    bool next(Token& token) {
        if (peeked_) {
            token = std::move(*peeked_);
            peeked_.reset();
            return true;
        }
        return read(token);
    }

    bool peek(const Token*& token) {
        if (!peeked_) {
            Token t;
            if (!read(t)) return false;
            peeked_ = std::move(t);
        }
        token = &*peeked_;
        return true;
    }

    bool expect(Token::Kind kind, const char* what) {
        Token t;
        if (!next(t)) return false;
        if (t.kind != kind) return fail(t.line, std::string("expected ") + what);
        return true;
    }

    bool parseScript(RegistrarScript& script) {
        for (;;) {
            Token t;
            if (!next(t)) return false;
            if (t.kind == Token::Kind::End) return true;
            ScriptRoot root;
            if (!rootOf(t, root.root)) return fail(t.line, "unknown root key '" + t.text + "'");
            if (!expect(Token::Kind::Open, "'{' after the root key")) return false;
            if (!parseBody(root.keys, nullptr)) return false;
            script.roots.push_back(std::move(root));
        }
    }

    static bool rootOf(const Token& t, RegistryRoot& root) {
        static const std::pair<const char*, RegistryRoot> roots[] = {
            {"HKCR", RegistryRoot::ClassesRoot},  {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
            {"HKCU", RegistryRoot::CurrentUser},  {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
            {"HKLM", RegistryRoot::LocalMachine}, {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
            {"HKU", RegistryRoot::Users},         {"HKEY_USERS", RegistryRoot::Users},
        };
        for (const auto& [name, value] : roots) {
            if (t.isWord(name)) {
                root = value;
                return true;
            }
        }
        return false;
    }

    // The keys (and, inside a key, the named values) up to the closing brace.
    bool parseBody(std::vector<ScriptKey>& keys, ScriptKey* owner) {
        for (;;) {
            Token t;
            if (!next(t)) return false;
            if (t.kind == Token::Kind::Close) return true;
            if (t.kind == Token::Kind::End) return fail(t.line, "missing '}'");
            if (owner && t.isWord("val")) {
                ScriptValue value;
                if (!parseName(value.name, "a value name after 'val'")) return false;
                if (!expect(Token::Kind::Equals, "'=' after the value name")) return false;
                if (!parseValue(value.value)) return false;
                owner->values.push_back(std::move(value));
                continue;
            }
            ScriptKey key;
            if (!parseKey(std::move(t), key)) return false;
            keys.push_back(std::move(key));
        }
    }

    bool parseName(std::string& name, const char* what) {
        Token t;
        if (!next(t)) return false;
        if (!t.isName()) return fail(t.line, std::string("expected ") + what);
        name = std::move(t.text);
        return true;
    }

    bool parseKey(Token t, ScriptKey& key) {
        if (t.isWord("NoRemove") || t.isWord("ForceRemove")) {
            key.removal = t.isWord("NoRemove") ? ScriptKey::Removal::NoRemove : ScriptKey::Removal::ForceRemove;
            if (!next(t)) return false;
            if (t.isWord("NoRemove") || t.isWord("ForceRemove")) return fail(t.line, "a key takes one removal rule");
        }
        if (t.isWord("Delete") || t.isWord("val")) return fail(t.line, "'" + t.text + "' is not supported here");
        if (!t.isName()) return fail(t.line, "expected a key name");
        if (t.text.empty()) return fail(t.line, "empty key name");
        key.name = std::move(t.text);

        const Token* ahead = nullptr;
        if (!peek(ahead)) return false;
        if (ahead->kind == Token::Kind::Equals) {
            next(t);
            RegistryValue value;
            if (!parseValue(value)) return false;
            key.defaultValue = std::move(value);
            if (!peek(ahead)) return false;
        }
        if (ahead->kind == Token::Kind::Open) {
            next(t);
            return parseBody(key.subkeys, &key);
        }
        return true;
    }

    bool parseValue(RegistryValue& value) {
        Token type;
        if (!next(type)) return false;
        Token data;
        if (!next(data)) return false;
        if (!data.isName()) return fail(data.line, "expected the value's data");
        if (type.isWord("s")) {
            value.type = RegistryValue::Type::String;
            value.text = std::move(data.text);
            return true;
        }
        if (type.isWord("d")) {
            const std::string& s = data.text;
            bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
            size_t start = hex ? 2 : 0;
            if (s.size() == start || s.size() - start > (hex ? 8 : 10)) return fail(data.line, "bad number '" + s + "'");
            for (size_t i = start; i < s.size(); ++i) {
                if (!(hex ? std::isxdigit(static_cast<unsigned char>(s[i])) : std::isdigit(static_cast<unsigned char>(s[i])))) {
                    return fail(data.line, "bad number '" + s + "'");
                }
            }
            unsigned long long n = std::strtoull(s.c_str() + start, nullptr, hex ? 16 : 10);
            if (n > 0xFFFFFFFFull) return fail(data.line, "number '" + s + "' is too large");
            value.type = RegistryValue::Type::Dword;
            value.number = static_cast<uint32_t>(n);
            return true;
        }
        return fail(type.line, "value type '" + type.text + "' is not supported (s or d)");
    }

    std::string_view text_;
    const Replacements& replacements_;
    size_t pos_ = 0;
    int line_ = 1;
    std::optional<Token> peeked_;
    int errorLine_ = 0;
    std::string message_;
};

std::string childPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "\\" + name;
}

long registerKey(Registry& registry, RegistryRoot root, const std::string& parent, const ScriptKey& key) {
    std::string path = childPath(parent, key.name);
    if (key.removal == ScriptKey::Removal::ForceRemove && registry.keyExists(root, path)) {
        if (long status = registry.deleteTree(root, path)) return status;
    }
    if (long status = registry.createKey(root, path)) return status;
    if (key.defaultValue) {
        if (long status = registry.setValue(root, path, "", *key.defaultValue)) return status;
    }
    for (const ScriptValue& value : key.values) {
        if (long status = registry.setValue(root, path, value.name, value.value)) return status;
    }
    for (const ScriptKey& subkey : key.subkeys) {
        if (long status = registerKey(registry, root, path, subkey)) return status;
    }
    return 0;
}

long unregisterKey(Registry& registry, RegistryRoot root, const std::string& parent, const ScriptKey& key) {
    std::string path = childPath(parent, key.name);
    if (!registry.keyExists(root, path)) return 0;
    if (key.removal == ScriptKey::Removal::ForceRemove) return registry.deleteTree(root, path);
    long first = 0;
    for (const ScriptKey& subkey : key.subkeys) {
        long status = unregisterKey(registry, root, path, subkey);
        if (!first) first = status;
    }
    for (const ScriptValue& value : key.values) {
        long status = registry.deleteValue(root, path, value.name);
        if (!first) first = status;
    }
    // Keys that others have put below this one keep it alive.
    if (key.removal == ScriptKey::Removal::Normal && !registry.hasSubkeys(root, path)) {
        long status = registry.deleteKey(root, path);
        if (!first) first = status;
    }
    return first;
}

}  // namespace

std::optional<RegistrarScript> parseRegistrarScript(std::string_view text, const Replacements& replacements,
                                                    std::string* error) {
    return Parser(text, replacements).parse(error);
}

long applyRegistrarScript(const RegistrarScript& script, Registry& registry, RegistrarMode mode) {
    long first = 0;
    for (const ScriptRoot& root : script.roots) {
        for (const ScriptKey& key : root.keys) {
            if (mode == RegistrarMode::Register) {
                if (long status = registerKey(registry, root.root, "", key)) return status;
            } else {
                long status = unregisterKey(registry, root.root, "", key);
                if (!first) first = status;
            }
        }
    }
    return first;
}

}  // namespace platform
