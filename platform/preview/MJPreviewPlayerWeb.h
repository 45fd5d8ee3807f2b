#pragma once
// Inside the player only: the web view that runs it.

#include <memory>
#include <string>

class MJPreviewPlayer;

void MJWebPlayerPrepareProcess();
bool MJWebPlayerEnsureApplication();
// Empty when the web view can run and the folder holds the player's files.
std::string MJWebPlayerMissingPart(const std::string& playerFolder);
std::unique_ptr<MJPreviewPlayer> MJCreateWebPlayer(const std::string& playerFolder);
