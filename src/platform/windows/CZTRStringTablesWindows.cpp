#include "platform/CZTRStringTables.h"

#include <windows.h>

namespace CZTRStringTables
{
namespace
{
// windres, like the system's resource compiler, stores named types and names
// in capitals: the .rc's "xml" is "XML" in the executable. Asked in that case.
constexpr const wchar_t* resourceType = L"XML";

Bytes resource(const wchar_t* name, Language language)
{
    const WORD languageId = language == Language::Japanese ? MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN)
                                                           : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    // The executable's own module, never a DLL that happens to run this code.
    const auto module = ::GetModuleHandleW(nullptr);
    const auto found = ::FindResourceExW(module, resourceType, name, languageId);
    if (found == nullptr)
        return {};
    const auto loaded = ::LoadResource(module, found);
    const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (data == nullptr)
        return {};
    return {data, static_cast<std::size_t>(::SizeofResource(module, found))};
}
} // namespace

Bytes mainTable(Language language) { return resource(L"LOCALIZABLESTRINGS", language); }

Bytes extensionTable(Language language) { return resource(L"EXTENSIONSTRINGS", language); }

Language userInterfaceLanguage()
{
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::Japanese : Language::English;
}
} // namespace CZTRStringTables
