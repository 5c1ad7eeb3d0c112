#pragma once

#include <string>
#include <string_view>

// The sign between a number's whole part and its fraction in the chosen language: "." in
// English, "," in German and French. Every decimal a person reads takes it from here, the
// planner's as the command line's; files, JSON and links are data and keep ".".
std::string_view DecimalSign();

// A number as data writes it ("50.80"), with the chosen language's decimal sign in place
// of its point ("50,80"), so that each language shows the same digits.
std::string WithDecimalSign(std::string_view number);
