// The sentence a voice-over speaks, and the same words on its picture: written in the
// manifest row, or read from the file name ("please-pick-the-iodine.mp3").
#pragma once

#include <string>
#include <string_view>

#include "tools/assetgen/manifest.h"

namespace assetgen {

// "please-pick-the-iodine.mp3" -> "Please pick the iodine.": dashes and underscores
// part words, two or three dashes a clause ("now--use" -> "Now, use"), a lone s, t,
// ve, re, ll, d or m joins the word before it ("patient-s" -> "patient's"), trailing
// dashes and a speaker suffix ("Female", "Fmale", "Fe" after a small letter) are
// dropped, and the sentence ends with a full stop.
std::string sentenceFromFileName(std::string_view file);

// The row's `what` when it is not empty, else the sentence of its file name.
std::string voiceText(const ManifestRow& row);

// The words of a sentence: runs of letters, digits and apostrophes ("Let's" is one).
int countWords(std::string_view text);

// The caption text rewritten for the speech synthesiser where it would misread a
// word ("IV" -> "I V"); captions keep the written form.
std::string spokenForm(std::string_view text);

}  // namespace assetgen
