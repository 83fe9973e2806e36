#pragma once
// DirectoryTextureImportConf: an editor-only asset type marking a folder's texture import
// settings. It has no fields and nothing reads it at run time; data files may name it.

#include "platform/core/Asset.h"

namespace Vantu::Toolkit {

class DirectoryTextureImportConf : public Engine::Asset {};

}  // namespace Vantu::Toolkit
