#include "app/SceneConfig.h"
