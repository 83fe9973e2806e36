#include "platform/ui/UiTypes.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Engine {

namespace {

// Some checks need more than a field's range: a font or texture file to find, a size to read.
// The type's CheckRead runs once its fields are read, with the reader's context, so its
// DataError names the file and the field like any other.
template <class T>
void RegisterChecked(TypeRegistry& registry, const char* name) {
    TypeInfo& info = registry.Register<T>(name);
    info.read = [read = std::move(info.read)](Object& object, const Json& json, ReadContext& ctx) {
        read(object, json, ctx);
        static_cast<T&>(object).CheckRead(ctx);
    };
}

}  // namespace

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    RegisterChecked<CanvasScaler>(registry, "CanvasScaler");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<RichText>("RichText");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<EventSystem>("EventSystem");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<InputField>("InputField");
    RegisterChecked<Sprite>(registry, "Sprite");
    RegisterChecked<Font>(registry, "Font");
}

}  // namespace Engine
