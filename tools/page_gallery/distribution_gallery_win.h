#pragma once

#include <string>

// The pages of a distribution folder, as its own skin, texts and scripts make
// them: the resource pack's pages in every language it fills, and every menu
// of every script of every menu folder (or only of the script named, as
// FOLDER-DEVICE). One OUT\<name>.bmp a page; exit status 0 when every page was
// shown and saved, 1 otherwise.
int DistributionGallery(const std::string& distribution, const std::string& out,
                        const std::string& only = "");
