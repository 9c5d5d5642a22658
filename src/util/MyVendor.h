#pragma once
// Who makes the program and where users reach them: one place for the About window, its links
// and the main window's Help commands.
#include <string_view>

inline constexpr std::string_view ProgramName = "Tavrin";
// The program's reverse-domain name, as desktops and the session bus know it.
inline constexpr std::string_view ApplicationId = "example.qelvo.Tavrin";
inline constexpr std::string_view AuthorName = "qelvo";
inline constexpr std::string_view SupportEmail = "support@qelvo.example";
inline constexpr std::string_view WebsiteName = "qelvo.example";
// Scheme and host without a trailing "/"; callers append the path ("/", "/forum/").
inline constexpr std::string_view WebsiteAddress = "https://qelvo.example";
