// JSON text as a page's script reads it: commas and nesting by the writer, strings escaped
// where JSON needs it and otherwise byte for byte, numbers that read back the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "files/json_text.h"

namespace {

std::string StringValue(std::string_view text) {
    JsonText json;
    json.Value(text);
    return json.Text();
}

std::string NumberValue(double number) {
    JsonText json;
    json.Value(number);
    return json.Text();
}

TEST(JsonText, SeparatesAndNestsObjectsAndArrays) {
    JsonText json;
    json.BeginObject()
        .Field("name", "Rome")
        .Key("cells")
        .BeginArray()
        .Value("1")
        .Value(2)
        .BeginObject()
        .EndObject()
        .BeginArray()
        .EndArray()
        .EndArray()
        .Field("unsaved", true)
        .Key("rows")
        .BeginArray()
        .BeginObject()
        .Field("city", -1)
        .Field("emphasis", false)
        .EndObject()
        .BeginObject()
        .EndObject()
        .EndArray()
        .EndObject();
    EXPECT_EQ(json.Text(), R"({"name":"Rome","cells":["1",2,{},[]],"unsaved":true,)"
                           R"("rows":[{"city":-1,"emphasis":false},{}]})");
}

TEST(JsonText, EscapesOnlyWhatAStringMust) {
    const struct {
        std::string_view text;
        std::string_view json;
    } kCases[] = {
        {"", R"("")"},
        {"Antium", R"("Antium")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\maps)", R"("C:\\maps")"},
        {"a\nb\tc\r", R"("a\u000ab\u0009c\u000d")"},
        {std::string_view("\0\x1f", 2), R"("\u0000\u001f")"},
        {"\x7f", "\"\x7f\""},
        // UTF-8 as it is, and bytes that are not UTF-8 too: the reader of the text decides.
        {"Köln – 東京", "\"Köln – 東京\""},
        {"\xff\xfe", "\"\xff\xfe\""},
        {"</script>", R"("</script>")"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(StringValue(c.text), c.json) << c.text;
}

TEST(JsonText, WritesNumbersThatReadBackTheSame) {
    EXPECT_EQ(NumberValue(0), "0");
    EXPECT_EQ(NumberValue(-0.0), "0");
    EXPECT_EQ(NumberValue(42), "42");
    EXPECT_EQ(NumberValue(-7), "-7");
    EXPECT_EQ(NumberValue(16777215), "16777215");
    EXPECT_EQ(NumberValue(9007199254740991.0), "9007199254740991");
    for (const double number :
         {0.5, -2.25, 0.1, 1.0 / 3, 123456.789, 1e300, -4.9e-324, 9007199254740992.0, 1e21}) {
        const std::string text = NumberValue(number);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), number) << text;
    }
    // JSON has no infinities and no "not a number".
    EXPECT_EQ(NumberValue(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(NumberValue(-std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(NumberValue(std::nan("")), "null");
}

} // namespace
