#pragma once

#include <string_view>

namespace platform {

// Every literal text of the program, written readably here. constant_area.cpp is
// compiled with a GBK execution character set, so at run time each one holds its
// GBK bytes, and all of them lie together in one read-only block.
#define SLR_CONSTANT_TEXTS(X)                                                         \
  X(emptyText, "")                                                                    \
  /* the main window */                                                               \
  X(windowCaption, "Orvanta-Varnel博客开源blog.varnel.example")                       \
  X(apiBaseUrl, "https://lanz.resolver.example/api/lanz?url=")                        \
  X(exampleShareLink, "https://www.lanzoui.com/i4wk2oh")                              \
  X(apiCaption, "API接口：")                                                          \
  X(linkCaption, "蓝奏云下载链接：")                                                  \
  X(resultCaption, "返回解析结果：")                                                  \
  X(resolveButtonCaption, "解析")                                                     \
  /* control names, by which the handlers address the controls */                    \
  X(apiCaptionName, "解析说明2")                                                      \
  X(apiBoxName, "API选择框")                                                          \
  X(linkCaptionName, "解析说明")                                                      \
  X(linkBoxName, "下载地址")                                                          \
  X(resolveButtonName, "解析按钮")                                                    \
  X(resultCaptionName, "解析说明1")                                                   \
  X(resultBoxName, "蓝奏云返回结果")                                                  \
  X(copyIconName, "图片框3")                                                          \
  X(balloonTipName, "气球提示框")                                                     \
  X(carrierBoxName, "蓝奏云解析结果")                                                 \
  /* the resolve handler */                                                           \
  X(messageTitle, "来自Varnel博客")                                                   \
  X(emptyLinkMessage, "请先输入蓝奏云下载链接")                                       \
  X(completionMessage, "已解析完毕，请在下方进行复制")                                \
  X(noAnswerMessage, "解析失败：未能从API接口取得返回结果，请检查网络或更换API接口") \
  X(noLinkMessage, "解析失败：API接口的返回结果中没有找到下载链接")                   \
  X(linkMarker, "http")                                                               \
  X(linkEndMarker, "\",")                                                             \
  /* marker extraction */                                                             \
  X(quotePlaceholder, "#引号")                                                        \
  X(quote, "\"")                                                                      \
  /* the API request */                                                               \
  X(userAgent, "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)")                 \
  X(acceptHeader, "Accept: */*")                                                      \
  /* the copy handler */                                                              \
  X(copiedTip, "已复制到剪切板")                                                      \
  /* fatal errors */                                                                  \
  X(fatalErrorTitle, "错误")                                                          \
  X(fatalErrorHeading, "运行时出错!")                                                 \
  X(fatalErrorMessageLabel, "错误信息：")                                             \
  X(loadWindowFailed, "载入启动窗口失败")                                             \
  X(memoryExhausted, "分配内存失败!")                                                 \
  X(allocationFailed, "分配 %d 字节内存失败!")

// Views of the constants; each ends right before its zero byte.
struct ConstantTexts {
#define SLR_DECLARE_VIEW(name, literal) std::string_view name;
  SLR_CONSTANT_TEXTS(SLR_DECLARE_VIEW)
#undef SLR_DECLARE_VIEW
};

[[nodiscard]] const ConstantTexts& Constants() noexcept;

// The constant empty Byte set's block: the words 1 and 0 and no bytes.
[[nodiscard]] const void* EmptyByteSetBlock() noexcept;

// True for an address from the constant area's first byte up to, not including, the byte after its last.
[[nodiscard]] bool IsInConstantArea(const void* address) noexcept;

}  // namespace platform
