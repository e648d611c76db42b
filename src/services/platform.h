// What kind of device the game runs on.
#pragma once

// Phones have the platform's game services; a desktop build has none of them.
constexpr bool is_os_mobile() {
#if defined(__ANDROID__) || defined(__APPLE__) && defined(VORLIN_IOS)
    return true;
#else
    return false;
#endif
}

// Some screens stand a little differently on an iPhone.
constexpr bool is_os_ios() {
#if defined(__APPLE__) && defined(VORLIN_IOS)
    return true;
#else
    return false;
#endif
}
