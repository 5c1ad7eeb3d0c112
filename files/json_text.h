#pragma once

#include <string>
#include <string_view>

// Text in JSON, written as it is built, for a page's script to read with one JSON.parse:
// far cheaper for a fresh page than setting each field of an object across the boundary.
// Keys and values go in the order given; a key is followed by its value.
class JsonText {
public:
    JsonText& BeginObject();
    JsonText& EndObject();
    JsonText& BeginArray();
    JsonText& EndArray();
    JsonText& Key(std::string_view key);
    JsonText& Value(std::string_view text);
    JsonText& Value(const char* text) { return Value(std::string_view(text)); }
    JsonText& Value(const std::string& text) { return Value(std::string_view(text)); }
    JsonText& Value(double number);
    JsonText& Value(int number) { return Value(static_cast<double>(number)); }
    JsonText& Value(bool b);

    // A key and its value.
    template <typename T> JsonText& Field(std::string_view key, const T& value) {
        return Key(key).Value(value);
    }

    const std::string& Text() const { return m_text; }

private:
    JsonText& Open(char bracket);
    JsonText& Close(char bracket);
    void Separate();
    void Quote(std::string_view text);

    std::string m_text;
    bool m_bAfterValue = false; // a value (or key and value) came last: the next needs a comma
};
