#pragma once

// Settings that shared views pass for text fields, titles and gestures. The
// desktop reads none of them; they keep the views' calls valid.
enum class MobileKeyboardType { emailAddress, numberPad, decimalPad, numbersAndPunctuation, URL, phonePad, asciiCapable };
enum class MobileCapitalization { never, sentences, words, characters };
enum class MobileTitleDisplay { inline_, large, automatic };
enum class MacGestureState { began, changed, ended, cancelled };
