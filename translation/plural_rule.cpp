/*
 * Evaluates a plural rule for one count while parsing it, without building a tree. PluralIndex
 * runs a RuleParser, whose methods call one another from the loosest operator, Conditional, down
 * to Unary, and share one position in the text. An error clears m_bGood and parsing goes on; Parse
 * looks at the flag at the end. Since reading and computing are one step, an operand has to be
 * evaluated even where its value is not used, or the position would stay in front of it.
 */
#include "translation/plural_rule.h"

#include <cctype>

namespace {

// A recursive descent over gettext's grammar: ?: below ||, &&, equality, comparison, + -,
// * / %, and ! above them, on unsigned values as gettext computes them.
class RuleParser {
public:
    RuleParser(std::string_view rule, std::uint64_t n) : m_rule(rule), m_n(n) {}

    bool Parse(std::uint64_t& nValue) {
        nValue = Conditional();
        Skip();
        // The whole rule must be used up: "n > 1 )" leaves the bracket over and fails.
        return m_bGood && m_nPos == m_rule.size();
    }

private:
    void Skip() {
        // The cast is needed because isspace is undefined for a negative char.
        while (m_nPos < m_rule.size() && std::isspace(static_cast<unsigned char>(m_rule[m_nPos])))
            ++m_nPos;
    }
    // Moves past the token only when it is next. Spaces before it are skipped either way, so a
    // failed Take can be followed by another.
    bool Take(std::string_view token) {
        Skip();
        if (m_rule.substr(m_nPos, token.size()) != token)
            return false;
        m_nPos += token.size();
        return true;
    }

    std::uint64_t Conditional() {
        const std::uint64_t nTest = Or();
        if (!Take("?"))
            return nTest;
        // Both branches are read and one is kept. The recursion makes chains group to the right:
        // for n = 3, "n==1 ? 0 : n<5 ? 1 : 2" reads the rest as the no branch, which gives 1.
        const std::uint64_t nYes = Conditional();
        if (!Take(":"))
            m_bGood = false;
        const std::uint64_t nNo = Conditional();
        return nTest ? nYes : nNo;
    }
    std::uint64_t Or() {
        std::uint64_t nValue = And();
        // The call stands on the left so that it runs whatever nValue is; the other way round, ||
        // would skip it and leave the operand unread. The same holds for && in And.
        while (Take("||"))
            nValue = (And() || nValue) ? 1 : 0;
        return nValue;
    }
    std::uint64_t And() {
        std::uint64_t nValue = Equality();
        while (Take("&&"))
            nValue = (Equality() && nValue) ? 1 : 0;
        return nValue;
    }
    std::uint64_t Equality() {
        std::uint64_t nValue = Comparison();
        for (;;) {
            if (Take("=="))
                nValue = nValue == Comparison();
            else if (Take("!="))
                nValue = nValue != Comparison();
            else
                return nValue;
        }
    }
    std::uint64_t Comparison() {
        std::uint64_t nValue = Sum();
        for (;;) {
            // The two-character signs are tried first, since "<" would also match the start of
            // "<=" and leave the "=" behind.
            if (Take("<="))
                nValue = nValue <= Sum();
            else if (Take(">="))
                nValue = nValue >= Sum();
            else if (Take("<"))
                nValue = nValue < Sum();
            else if (Take(">"))
                nValue = nValue > Sum();
            else
                return nValue;
        }
    }
    std::uint64_t Sum() {
        std::uint64_t nValue = Product();
        // Looping groups to the left, so 7 - 2 - 1 is 4. Values are unsigned: 1 - 2 wraps to the
        // largest 64-bit number.
        for (;;) {
            if (Take("+"))
                nValue += Product();
            else if (Take("-"))
                nValue -= Product();
            else
                return nValue;
        }
    }
    std::uint64_t Product() {
        std::uint64_t nValue = Unary();
        for (;;) {
            // Each test depends on the ones before it failing, so that one operator at most is
            // taken per round.
            const bool bTimes = Take("*");
            const bool bDivide = !bTimes && Take("/");
            const bool bModulo = !bTimes && !bDivide && Take("%");
            if (!bTimes && !bDivide && !bModulo)
                return nValue;
            const std::uint64_t nRight = Unary();
            if (bTimes)
                nValue *= nRight;
            else if (nRight == 0)
                m_bGood = false;
            else
                nValue = bDivide ? nValue / nRight : nValue % nRight;
        }
    }
    std::uint64_t Unary() {
        if (Take("!"))
            return Unary() == 0 ? 1 : 0;
        if (Take("(")) {
            const std::uint64_t nValue = Conditional();
            if (!Take(")"))
                m_bGood = false;
            return nValue;
        }
        if (Take("n"))
            return m_n;
        Skip();
        const std::size_t nStart = m_nPos;
        std::uint64_t nValue = 0;
        while (m_nPos < m_rule.size() && std::isdigit(static_cast<unsigned char>(m_rule[m_nPos])))
            nValue = nValue * 10 + static_cast<std::uint64_t>(m_rule[m_nPos++] - '0');
        // No digit here means that an operand is missing, as at the end of "n >".
        if (m_nPos == nStart)
            m_bGood = false;
        return nValue;
    }

    std::string_view m_rule;
    std::uint64_t m_n;
    std::size_t m_nPos = 0;
    bool m_bGood = true;
};

} // namespace

std::uint64_t PluralIndex(std::string_view rule, std::uint64_t n) {
    std::uint64_t nValue = 0;
    // Parse stores a value even when it fails, so its result decides whether that value counts.
    return RuleParser(rule, n).Parse(nValue) ? nValue : 0;
}
