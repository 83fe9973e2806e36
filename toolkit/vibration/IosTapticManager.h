#pragma once
// IosTapticManager: the iOS taptic façade. On an iPhone each operation goes to the native taptic
// plugin; anywhere else (Android, desktop) the operations do nothing and the support queries
// answer false. VibrationManager does not use it: callers that want iOS feedback call it
// themselves.

namespace Vantu::Toolkit {

class IosTapticManager {
public:
    enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };
    enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };

    /// A notification feedback (success, warning, error).
    static void Notification(NotificationFeedback feedback);
    /// An impact feedback (light, medium, heavy).
    static void Impact(ImpactFeedback feedback);
    /// A selection-change tick.
    static void Selection();
    /// True on an iPhone whose plugin reports taptic support.
    [[nodiscard]] static bool IsSupport();

    /// The native entry points, under the plugin's own names.
    static void _nexoTapticNotification(int type);
    static void _nexoTapticImpact(int style);
    static void _nexoTapticSelection();
    static bool _nexoTapticIsSupport();
};

}  // namespace Vantu::Toolkit
