#pragma once
// Creates every missing folder of a path's folder part. The last element of
// the path counts as a file name unless the path ends with a separator; "\"
// separates folders as well as "/", for paths that come from projects.

class MJCreateDirectory
{
public:
    // True when every folder of the path exists afterwards (also for a path
    // with no folder part). False when a part exists as something other than a
    // folder, when one cannot be created, and for a drive ("c:\…") or a network
    // share ("\\server\share\…"), which have no place on this system.
    static bool Create(const char* path);
};
